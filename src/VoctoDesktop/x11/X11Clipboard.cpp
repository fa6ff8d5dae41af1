#include "VoctoDesktop/x11/X11Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vocto {

void X11Clipboard::setText(const QString& text)
{
    auto* const clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

} // namespace vocto
