import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// One entry of a menu in the window's colours, drawn as plain text; the chosen value of a chip's menu carries a
// check mark.
Basic.MenuItem {
    id: item

    property color ink: Theme.textPrimary

    checkable: false
    Accessible.name: text

    contentItem: RowLayout {
        Text {
            Layout.fillWidth: true
            text: item.text
            textFormat: Text.PlainText
            font: AppFont.body
            color: item.ink
        }
        Icon {
            visible: item.checked
            symbol: "checkmark"
            color: Theme.accent
            size: 12
        }
    }
    background: Rectangle {
        color: item.highlighted ? Qt.alpha(Theme.accent, 0.15) : "transparent"
        radius: 4
    }
}
