import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// One page of the sidebar: its symbol and its title, tinted while it is the page on screen.
Basic.ItemDelegate {
    id: row

    /// The page's name in the navigation, the same in every language.
    required property string page
    required property string title
    required property string symbol
    property bool current: false

    focusPolicy: Qt.StrongFocus
    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 8
    Accessible.name: title

    contentItem: RowLayout {
        spacing: 8
        Icon {
            symbol: row.symbol
            color: row.current ? Theme.accent : Theme.textPrimary
        }
        Text {
            Layout.fillWidth: true
            text: row.title
            textFormat: Text.PlainText
            font: AppFont.body
            color: row.current ? Theme.accent : Theme.textPrimary
            elide: Text.ElideRight
        }
    }
    background: Rectangle {
        radius: 6
        color: row.current ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.15)
                           : row.hovered ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.06)
                                         : "transparent"
        Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.InOutQuad } }
        FocusRing { target: row; radius_: 6 }
    }
}
