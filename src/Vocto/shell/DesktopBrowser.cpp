#include "Vocto/shell/DesktopBrowser.h"

#include "VoctoKit/base/Log.h"

#include <QDesktopServices>

namespace vocto {

namespace {
const Logger logger("app");
}

void DesktopBrowser::open(const QUrl& page)
{
    // The address carries the sign-in's state: it stays out of the log.
    if (!QDesktopServices::openUrl(page))
        logger.warning("The desktop could not open the browser for {}", page.host());
}

} // namespace vocto
