import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// One input to record from: its symbol, its name and, while it is the one chosen, a check mark.
Basic.ItemDelegate {
    id: row

    required property string symbol
    required property string name
    property string subtitle: ""
    required property bool isSelected

    focusPolicy: Qt.StrongFocus
    topPadding: 8
    bottomPadding: 8
    leftPadding: 12
    rightPadding: 12
    Accessible.role: Accessible.RadioButton
    Accessible.name: name
    Accessible.description: subtitle
    Accessible.checkable: true
    Accessible.checked: isSelected

    contentItem: RowLayout {
        spacing: 12
        Icon {
            Layout.preferredWidth: 24
            symbol: row.symbol
            size: 20
            color: row.isSelected ? Theme.accent : Theme.textSecondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: row.name
                textFormat: Text.PlainText
                font: AppFont.headline
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Text {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                textFormat: Text.PlainText
                font: AppFont.callout
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
        Icon {
            visible: row.isSelected
            symbol: "checkmark.circle.fill"
            size: 20
            color: Theme.accent
        }
    }
    background: Rectangle {
        radius: 8
        color: row.down ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.12)
                        : row.hovered ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.06)
                                      : "transparent"
        FocusRing { target: row; radius_: 8 }
    }
}
