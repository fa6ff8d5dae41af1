import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// One of the popup's commands, with its shortcut where it has one.
Basic.AbstractButton {
    id: command

    required property string symbol
    property string hint: ""

    Layout.leftMargin: 6
    Layout.rightMargin: 6
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    leftPadding: 8
    rightPadding: 8
    topPadding: 6
    bottomPadding: 6

    background: Rectangle {
        radius: 5
        color: command.down ? Qt.alpha(Theme.textPrimary, 0.1) : "transparent"
        FocusRing { target: command; radius_: 5 }
    }
    contentItem: RowLayout {
        spacing: 8
        Icon {
            symbol: command.symbol
            color: Theme.textSecondary
            size: 13
            Layout.preferredWidth: 16
        }
        Text {
            text: command.text
            textFormat: Text.PlainText
            font: AppFont.callout
            color: Theme.textPrimary
        }
        Item { Layout.fillWidth: true }
        Text {
            visible: command.hint !== ""
            text: command.hint
            textFormat: Text.PlainText
            font: AppFont.caption
            color: Theme.textSecondary
            opacity: 0.8
        }
    }
}
