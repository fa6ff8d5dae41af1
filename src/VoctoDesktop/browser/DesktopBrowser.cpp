#include "VoctoDesktop/browser/DesktopBrowser.h"

#include "VoctoKit/base/Log.h"

#include <QProcess>

namespace vocto {

namespace {

const Logger logger{"auth"};

} // namespace

void DesktopBrowser::open(const QUrl& page, std::function<void()> failed)
{
    // The desktop's opener says whether it found a browser: it fails to start, or ends with an error, when there is
    // none. It may run as long as the browser does, so it is left to end by itself, also after Vocto.
    auto* opener = new QProcess;
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    const auto report = [host = page.host(), failed] {
        // The address carries the sign-in's state, so only its host is logged.
        logger.error("No browser could open the page of {}", host);
        if (failed)
            failed();
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        report();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::finished, opener, [opener, report](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0)
            report();
        opener->deleteLater();
    });
    opener->start("xdg-open", {page.toString(QUrl::FullyEncoded)});
}

} // namespace vocto
