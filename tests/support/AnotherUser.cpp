#include "support/AnotherUser.h"

#include "support/Testing.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

namespace vocto {

bool answersAnotherUser(quint16 port, uid_t user, const QByteArray& request)
{
    const pid_t child = fork();
    if (child == 0) {
        // Only system calls from here on: the child of a threaded process must not touch Qt.
        if (setuid(user) != 0)
            _exit(2);
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(3);
        (void)!write(socket, request.constData(), request.size());
        char answer[64];
        _exit(read(socket, answer, sizeof answer) > 0 ? 1 : 0);
    }
    int status = -1;
    EXPECT_TRUE(eventually([&] { return waitpid(child, &status, WNOHANG) == child; }));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_LT(WEXITSTATUS(status), 2) << "the other user could not even connect";
    return WEXITSTATUS(status) == 1;
}

ListenerOfAnotherUser::ListenerOfAnotherUser(uid_t user)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return;
    child = fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (setuid(user) != 0)
            _exit(2);
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(socket, 4) != 0
            || getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            _exit(3);
        const quint16 bound = ntohs(address.sin_port);
        (void)!write(pipe[1], &bound, sizeof bound);
        ::close(pipe[1]);
        for (;;)
            pause();
    }
    ::close(pipe[1]);
    quint16 bound = 0;
    if (child > 0 && read(pipe[0], &bound, sizeof bound) == sizeof bound)
        port = bound;
    ::close(pipe[0]);
}

ListenerOfAnotherUser::~ListenerOfAnotherUser()
{
    if (child <= 0)
        return;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace vocto
