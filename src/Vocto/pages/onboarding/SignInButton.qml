import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// A sign-in button: 250 by 44, its symbol beside its text, in the ink of the current scheme.
Basic.Button {
    id: button

    required property string symbol
    property bool filled: true
    readonly property color ink: Theme.dark ? "white" : "black"

    implicitWidth: 250
    implicitHeight: 44
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            Icon {
                symbol: button.symbol
                color: button.ink
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: button.text
                textFormat: Text.PlainText
                font: AppFont.sized(15, Font.Medium)
                color: button.ink
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    background: Rectangle {
        radius: 6
        opacity: button.enabled ? 1 : 0.5
        color: button.filled ? Qt.rgba(button.ink.r, button.ink.g, button.ink.b, Theme.dark ? 0.08 : 0.05)
                             : "transparent"
        border.width: 1
        border.color: Qt.rgba(button.ink.r, button.ink.g, button.ink.b, 0.5)
        FocusRing { target: button; radius_: 6 }
    }
}
