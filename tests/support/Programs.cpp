#include "support/Programs.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <vector>

extern char** environ;

namespace vocto {

namespace {

/// Reads both pipes until both are closed, so that neither fills up while the other is read.
void drain(int output, int errors, ProgramRun& run)
{
    std::array<pollfd, 2> pipes{pollfd{output, POLLIN, 0}, pollfd{errors, POLLIN, 0}};
    std::array<QByteArray*, 2> into{&run.output, &run.errors};
    int open = 2;
    while (open > 0 && poll(pipes.data(), pipes.size(), -1) > 0) {
        for (size_t index = 0; index < pipes.size(); ++index) {
            if (pipes[index].fd < 0 || pipes[index].revents == 0)
                continue;
            std::array<char, 65536> buffer{};
            const auto count = read(pipes[index].fd, buffer.data(), buffer.size());
            if (count > 0) {
                into[index]->append(buffer.data(), count);
            } else {
                close(pipes[index].fd);
                pipes[index].fd = -1;
                --open;
            }
        }
    }
}

} // namespace

ProgramRun runProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const auto& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    ProgramRun run;
    std::array<int, 2> source{};
    std::array<int, 2> output{};
    std::array<int, 2> errors{};
    if (pipe2(source.data(), O_CLOEXEC) != 0 || pipe2(output.data(), O_CLOEXEC) != 0
        || pipe2(errors.data(), O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, source[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    pid_t child = 0;
    const auto started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(source[0]);
    close(output[1]);
    close(errors[1]);
    // Small inputs only: a pipe holds 64 KiB, and the program is not read from meanwhile.
    if (started == 0 && !input.isEmpty() && write(source[1], input.constData(), size_t(input.size())) < 0)
        run.errors = "could not write the input";
    close(source[1]);
    drain(output[0], errors[0], run);
    int status = 0;
    if (started == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

void endWithThisProgram(QProcess& process)
{
    const auto parent = getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // This program may have died before the signal was asked for.
        if (getppid() != parent)
            _exit(1);
    });
}

} // namespace vocto
