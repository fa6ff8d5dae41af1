import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// The menu behind a chip of the popup, drawn whole where it is put: the popup makes room for it. Only a list taller
// than `longest` scrolls.
Basic.Menu {
    id: menu

    property real longest: contentItem.implicitHeight + topPadding + bottomPadding

    margins: -1
    implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, Math.max(120, menu.longest))
    background: Rectangle {
        implicitWidth: 160
        radius: 6
        color: Theme.cardBackground
        border.color: Theme.border
    }
}
