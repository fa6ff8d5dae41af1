#include "VoctoDesktop/browser/DesktopBrowser.h"

#include "VoctoKit/base/Log.h"

#include <QDesktopServices>

namespace vocto {

namespace {

const Logger logger{"auth"};

} // namespace

void DesktopBrowser::open(const QUrl& page)
{
    // The address carries the sign-in's state, so only its host is logged.
    if (!QDesktopServices::openUrl(page))
        logger.error("No browser could open the sign-in page of {}", page.host());
}

} // namespace vocto
