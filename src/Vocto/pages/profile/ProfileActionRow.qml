import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// One action of the profile page's card: a symbol and a text across the card's width, clickable anywhere on it.
Basic.ItemDelegate {
    id: row

    required property string symbol
    property bool destructive: false
    readonly property color foreground: destructive ? Theme.semanticError : Theme.textPrimary

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    Accessible.name: text

    contentItem: RowLayout {
        spacing: 10
        Icon {
            symbol: row.symbol
            color: row.foreground
        }
        Text {
            Layout.fillWidth: true
            text: row.text
            textFormat: Text.PlainText
            font: AppFont.body
            color: row.foreground
            elide: Text.ElideRight
        }
    }
    background: Rectangle {
        radius: 12
        color: row.down ? Theme.border : row.hovered ? Theme.surface : "transparent"
        FocusRing { target: row; radius_: 12 }
    }
}
