#pragma once

class QQmlEngine;

namespace vocto::ui {

/// Makes the kit's types, controls and symbols known to an engine: `import Vocto.UI` then works.
void installKit(QQmlEngine& engine);

} // namespace vocto::ui
