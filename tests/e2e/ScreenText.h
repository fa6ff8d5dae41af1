#pragma once

#include <QString>

namespace vocto::e2e {

/// The text that the window with this title shows, as read off its picture, lines joined by line breaks; empty
/// when there is no such window or no text in it. Hidden parts count: the compositor keeps the whole window.
QString textShownIn(const QString& title);
/// The same for Vocto's overlay, which bears Vocto's name too but is far smaller than its window; empty while it is
/// not on the screen.
QString textOfOverlay();

} // namespace vocto::e2e
