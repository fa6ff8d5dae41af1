#include "LocalService.h"

#include "VoctoKit/base/Files.h"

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

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("vocto-local-service");

    QCommandLineParser parser;
    parser.setApplicationDescription("The local account that Vocto signs in to, for the user who runs it.");
    parser.addHelpOption();
    const QCommandLineOption portOption("port", "The loopback port to listen on (any free one when 0).", "N", "0");
    const QCommandLineOption dataOption(
        "data", "The folder that holds the account's state.", "DIR", defaultDataFolder());
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.process(application);

    bool validPort = false;
    const auto port = parser.value(portOption).toUInt(&validPort);
    if (!validPort || port > 65535) {
        std::fprintf(stderr, "vocto-local-service: --port takes a number from 0 to 65535\n");
        return 2;
    }

    SystemClock clock;
    try {
        local::LocalService::Options options;
        options.port = static_cast<quint16>(port);
        options.dataFolder = QDir(parser.value(dataOption)).absolutePath();
        local::LocalService service(std::move(options), clock);
        if (!service.listen()) {
            std::fprintf(stderr, "vocto-local-service: port %u on the loopback address is not free\n", port);
            return 1;
        }
        // The line that scripts wait for, with the port that was chosen.
        std::printf("Listening on http://127.0.0.1:%u\n", service.port());
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vocto-local-service: %s\n", failure.what());
        return 1;
    }
}
