pragma Singleton

import QtQml

// Where the window's own notice sits, so that a page's notice shown at the same time goes above it instead of over it.
QtObject {
    /// The height that the window's notice takes at the bottom, its spacing included; none while it is hidden.
    property real windowNotice: 0
}
