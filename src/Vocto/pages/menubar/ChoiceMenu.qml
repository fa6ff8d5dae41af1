import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// The menu behind a chip of the popup.
Basic.Menu {
    background: Rectangle {
        implicitWidth: 160
        radius: 6
        color: Theme.cardBackground
        border.color: Theme.border
    }
}
