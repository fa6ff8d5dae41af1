pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// Twelve months of dictation, a square a day in shades of the accent, a column a week. When the weeks do not fit,
// the newest stay in view and the rest scroll sideways.
Item {
    id: map

    /// Each a map with "column", "row", "shade", "words" and "day".
    required property var cells
    /// Each a map with "column" and "text".
    required property var months
    required property int columns
    readonly property real gap: 2
    readonly property real cell: Math.max(8, Math.min(16, (width - gap * columns) / Math.max(columns, 1)))
    readonly property real gridWidth: columns * (cell + gap)

    implicitHeight: 18 + 7 * (cell + gap) + legend.height + 8
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Activity over the last 12 months")

    function shadeColor(shade) {
        return shade === 0 ? Qt.alpha(Theme.textSecondary, 0.12) : Qt.alpha(Theme.accent, 0.2 + 0.2 * shade)
    }

    Flickable {
        id: flick
        // Centred when the weeks fit.
        x: Math.max(0, (parent.width - map.gridWidth) / 2)
        width: Math.min(parent.width, map.gridWidth)
        height: 18 + 7 * (map.cell + map.gap)
        contentWidth: map.gridWidth
        contentHeight: height
        clip: true
        interactive: contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        contentX: Math.max(0, contentWidth - width)
        Basic.ScrollBar.horizontal: Basic.ScrollBar { policy: flick.interactive ? Basic.ScrollBar.AsNeeded : Basic.ScrollBar.AlwaysOff }

        Repeater {
            model: map.months
            Text {
                required property var modelData
                x: modelData.column * (map.cell + map.gap)
                text: modelData.text
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.textSecondary
            }
        }
        Repeater {
            model: map.cells
            Rectangle {
                id: day
                required property var modelData
                x: modelData.column * (map.cell + map.gap)
                y: 18 + modelData.row * (map.cell + map.gap)
                width: map.cell
                height: map.cell
                radius: 2
                color: map.shadeColor(modelData.shade)
                Basic.ToolTip.visible: dayHover.hovered
                Basic.ToolTip.text: qsTr("%1: %2 words").arg(modelData.day).arg(modelData.words)
                Basic.ToolTip.delay: 300
                HoverHandler { id: dayHover }
            }
        }
    }

    Row {
        id: legend
        anchors.right: flick.right
        anchors.top: flick.bottom
        anchors.topMargin: 8
        spacing: 3
        Text {
            text: qsTr("Less")
            textFormat: Text.PlainText
            font: AppFont.caption
            color: Theme.textSecondary
            rightPadding: 3
        }
        Repeater {
            model: 5
            Rectangle {
                required property int index
                width: 10
                height: 10
                radius: 2
                anchors.verticalCenter: parent.verticalCenter
                color: map.shadeColor(index)
            }
        }
        Text {
            text: qsTr("More")
            textFormat: Text.PlainText
            font: AppFont.caption
            color: Theme.textSecondary
            leftPadding: 3
        }
    }
}
