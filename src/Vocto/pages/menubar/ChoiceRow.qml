import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// A setting of the popup: its symbol and title, and a chip that opens the menu of its values.
Item {
    id: row

    required property string symbol
    required property string title
    required property string chip
    signal openMenu(Item chipItem)

    implicitHeight: layout.implicitHeight + 12

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        spacing: 8

        Icon {
            symbol: row.symbol
            color: Theme.textSecondary
            size: 13
            Layout.preferredWidth: 16
        }
        // The title gives way to the chip, which stays inside the popup in every language.
        Text {
            Layout.fillWidth: true
            Layout.rightMargin: 8
            text: row.title
            textFormat: Text.PlainText
            font: AppFont.callout
            color: Theme.textPrimary
            elide: Text.ElideRight
        }
        Basic.AbstractButton {
            id: chipButton
            enabled: row.enabled
            focusPolicy: Qt.StrongFocus
            // As wide as its value, within bounds, so that the title beside it keeps its room.
            Layout.preferredWidth: Math.min(140, Math.max(90, contentItem.implicitWidth))
            Layout.minimumWidth: 90
            implicitHeight: contentItem.implicitHeight + 4
            Accessible.role: Accessible.ComboBox
            Accessible.name: row.title + ": " + row.chip
            onClicked: row.openMenu(chipButton)

            background: Rectangle {
                radius: 5
                color: Theme.surface
                border.color: Qt.alpha(Theme.border, 0.6)
                border.width: 0.5
                opacity: chipButton.enabled ? 1 : 0.6
                FocusRing { target: chipButton; radius_: 5 }
            }
            contentItem: RowLayout {
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    Layout.leftMargin: 7
                    text: row.chip
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: AppFont.callout
                    color: chipButton.enabled ? Theme.textPrimary : Theme.textSecondary
                }
                Icon {
                    Layout.rightMargin: 7
                    symbol: "chevron.up.chevron.down"
                    color: Theme.control
                    size: 9
                }
            }
        }
    }
}
