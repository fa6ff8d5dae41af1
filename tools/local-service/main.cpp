#include "LocalService.h"
#include "transcription/PipelineTranscriber.h"

#include "VoctoKit/base/Files.h"
#include "VoctoKit/base/QuitSignals.h"
#include "VoctoLocal/WorkerWaiting.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace vocto;

namespace {

QString defaultDataFolder()
{
    return QDir(files::dataHome()).filePath("vocto-local-service");
}

void fail(int exitCode, const QString& message)
{
    std::fprintf(stderr, "vocto-local-service: %s\n", qPrintable(message));
    // From the event loop: this may run before the loop has started.
    post([exitCode] { QCoreApplication::exit(exitCode); });
}

/// Loads the model first, if there is one, so that the service is whole once it says where it listens.
Task<> start(local::LocalService::Options options, QString modelPath, double slowdown, Clock* clock,
    std::unique_ptr<local::LocalService>* service)
{
    try {
        if (!modelPath.isEmpty()) {
            auto transcriber = co_await local::PipelineTranscriber::load(modelPath);
            if (slowdown > 0)
                transcriber->slowDown(*clock, slowdown);
            options.transcriber = std::move(transcriber);
        }
        const auto port = options.port;
        *service = std::make_unique<local::LocalService>(std::move(options), *clock);
        if (!(*service)->listen()) {
            fail(1, QString("port %1 on the loopback address is not free").arg(port));
            co_return;
        }
        // The line that scripts wait for, with the port that was chosen.
        std::printf("Listening on http://127.0.0.1:%u\n", (*service)->port());
        std::fflush(stdout);
    } catch (const std::exception& failure) {
        fail(1, messageOf(failure));
    }
}

} // namespace

int main(int argc, char** argv)
{
    restartWithSleepingWorkers(argv);
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("vocto-local-service");

    QCommandLineParser parser;
    parser.setApplicationDescription("The local account that Vocto signs in to, for the user who runs it.");
    parser.addHelpOption();
    const QCommandLineOption portOption("port", "The loopback port to listen on (any free one when 0).", "N", "0");
    const QCommandLineOption dataOption(
        "data", "The folder that holds the account's state.", "DIR", defaultDataFolder());
    const QCommandLineOption modelOption(
        "model", "A Whisper model in ggml form to transcribe with (scripts/fetch-model prints one).", "FILE");
    const QCommandLineOption slowdownOption("slowdown",
        "For trying out clients: each transcription takes at least FACTOR times the recording's length.", "FACTOR",
        "0");
    parser.addOptions({portOption, dataOption, modelOption, slowdownOption});
    parser.process(application);

    bool validPort = false;
    const auto port = parser.value(portOption).toUInt(&validPort);
    if (!validPort || port > 65535) {
        std::fprintf(stderr, "vocto-local-service: --port takes a number from 0 to 65535\n");
        return 2;
    }

    bool validSlowdown = false;
    const auto slowdown = parser.value(slowdownOption).toDouble(&validSlowdown);
    if (!validSlowdown || slowdown < 0 || slowdown > 100) {
        std::fprintf(stderr, "vocto-local-service: --slowdown takes a number from 0 to 100\n");
        return 2;
    }

    // Stopped by a signal, the service ends as it does otherwise: its clients hear that it goes away.
    const QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &application, &QCoreApplication::quit);
    SystemClock clock;
    local::LocalService::Options options;
    options.port = static_cast<quint16>(port);
    options.dataFolder = QDir(parser.value(dataOption)).absolutePath();
    std::unique_ptr<local::LocalService> service;
    detach(start(std::move(options), parser.value(modelOption), slowdown, &clock, &service));
    const int exitCode = QCoreApplication::exec();
    service.reset();
    return exitCode;
}
