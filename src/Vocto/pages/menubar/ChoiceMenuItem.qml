import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// One value of a chip's menu; the chosen one carries a check mark.
Basic.MenuItem {
    id: item

    checkable: false
    Accessible.name: text

    contentItem: RowLayout {
        Text {
            Layout.fillWidth: true
            text: item.text
            textFormat: Text.PlainText
            font: AppFont.body
            color: Theme.textPrimary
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
