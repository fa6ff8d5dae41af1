#pragma once

#include "VoctoKit/dictation/VoctoEngine.h"

#include <QColor>
#include <QImage>

#include <optional>

// The tray icon sits on the desktop's panel, whose colours are not the window's.
namespace vocto::tray {

/// The icon's colour in that state: at rest the colour that the tray asks for, else the ink that reads best on the
/// panel seen behind the icon, else a tone that reads on a light panel and a dark one alike. Recording and processing
/// take the accent, deepened on a light panel and lightened on a dark one.
QColor ink(VoctoState state, std::optional<QColor> announced, std::optional<QColor> panel);

/// The panel's colour in a picture of the icon's place: the colour that most of its pixels have, the icon's own
/// strokes being few; none for an empty picture.
std::optional<QColor> panelColor(const QImage& picture);

} // namespace vocto::tray
