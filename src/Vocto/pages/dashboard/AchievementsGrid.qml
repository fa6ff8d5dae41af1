pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Vocto.UI

// All fourteen achievements, earned ones in the accent and the others faded, as many to a row as fit.
Flow {
    id: grid

    /// Each a map with "key", "name", "description", "symbol" and "earned".
    required property var achievements
    readonly property int columns: Math.max(2, Math.floor((width + spacing) / (132 + spacing)))

    spacing: 8

    Repeater {
        model: grid.achievements
        Rectangle {
            id: tile
            required property var modelData
            objectName: "achievement_" + modelData.key
            width: Math.floor((grid.width - grid.spacing * (grid.columns - 1)) / grid.columns)
            height: 96
            radius: 10
            color: modelData.earned ? Qt.alpha(Theme.accent, 0.1) : Theme.surface
            border.color: modelData.earned ? Qt.alpha(Theme.accent, 0.35) : Theme.border
            Accessible.role: Accessible.StaticText
            Accessible.name: (modelData.earned ? qsTr("Earned: %1") : qsTr("Not yet earned: %1")).arg(modelData.name)

            ColumnLayout {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 10
                spacing: 4
                Icon {
                    Layout.alignment: Qt.AlignHCenter
                    symbol: tile.modelData.symbol
                    size: 22
                    color: tile.modelData.earned ? Theme.accent : Theme.textSecondary
                    opacity: tile.modelData.earned ? 1 : 0.5
                }
                Text {
                    Layout.fillWidth: true
                    text: tile.modelData.name
                    textFormat: Text.PlainText
                    font: AppFont.bodyMedium
                    color: tile.modelData.earned ? Theme.textPrimary : Theme.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
                Text {
                    Layout.fillWidth: true
                    text: tile.modelData.description
                    textFormat: Text.PlainText
                    font: AppFont.caption
                    color: Theme.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
}
