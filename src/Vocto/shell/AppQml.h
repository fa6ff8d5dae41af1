#pragma once

class QQmlEngine;

namespace vocto {

/// Gets an engine ready for the application's windows: our types and the interface kit.
void prepareQmlEngine(QQmlEngine& engine);

} // namespace vocto
