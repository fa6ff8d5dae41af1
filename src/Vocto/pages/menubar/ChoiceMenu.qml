import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// The menu behind a chip of the popup. It stays inside the popup's small window: a list longer than the window
// scrolls, where it would run past the window's edge.
Basic.Menu {
    id: menu

    margins: 4
    implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                             parent && parent.Window.window ? parent.Window.height - 2 * margins
                                                             : contentItem.implicitHeight)
    background: Rectangle {
        implicitWidth: 160
        radius: 6
        color: Theme.cardBackground
        border.color: Theme.border
    }
}
