#pragma once

class QQmlEngine;

namespace vocto {

/// Gets an engine ready for the application's windows: our types and the interface kit.
void prepareQmlEngine(QQmlEngine& engine);

/// Draws the windows with Qt Quick's software renderer unless QT_QUICK_BACKEND chooses another. Before the
/// application object is made.
void chooseQuickRenderer();

} // namespace vocto
