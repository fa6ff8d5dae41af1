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
    /// The rows' weekdays, some of them empty.
    required property var weekdays
    readonly property real gap: 2
    readonly property real labelWidth: 30
    readonly property real fittedCell: Math.max(8, Math.min(16, (width - labelWidth - gap * columns) / Math.max(columns, 1)))
    // A year of days follows the size once a turn of the event loop, however often the layout resizes the map meanwhile.
    property real cell: 12
    function fit() { cell = fittedCell }
    onFittedCellChanged: Qt.callLater(fit)
    Component.onCompleted: fit()
    readonly property real gridWidth: columns * (cell + gap)
    /// Where each month's name stands in the strip in view, or undefined where it is not shown. A name stands over
    /// the first of its month's weeks in view; the newest month's is moved left until it reads whole. From the newest
    /// back, a name that would come closer than a space to the next one shown is left out; a month whose start is
    /// scrolled out of view keeps its name only where two more weeks of it follow the name, so that it never crowds
    /// its neighbour at the left edge.
    readonly property var monthPlaces: {
        const step = cell + gap
        const start = flick.contentX
        const end = flick.contentX + flick.width
        const places = []
        let next = Infinity
        for (let index = months.length - 1; index >= 0; --index) {
            const width = labelMetrics.advanceWidth(months[index].text)
            const first = Math.max(months[index].column * step, start)
            const last = index + 1 < months.length ? Math.min(months[index + 1].column * step, end) : end
            const x = index + 1 < months.length ? first : Math.max(start, Math.min(first, end - width))
            const cut = months[index].column * step < start
            if (last <= first || x + width + labelSpace > next || (cut && x + width + 2 * step > last))
                continue
            places[index] = x
            next = x
        }
        return places
    }
    readonly property real labelSpace: 8

    implicitHeight: 18 + 7 * (cell + gap) + legend.height + 8
    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Activity over the last 12 months")

    function shadeColor(shade) {
        return shade === 0 ? Qt.alpha(Theme.textSecondary, 0.12) : Qt.alpha(Theme.accent, 0.2 + 0.2 * shade)
    }

    FontMetrics {
        id: labelMetrics
        font: AppFont.caption
    }

    Column {
        id: days
        x: flick.x - map.labelWidth
        y: 18
        spacing: map.gap
        Repeater {
            model: map.weekdays
            Text {
                required property string modelData
                width: map.labelWidth - 4
                height: map.cell
                text: modelData
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.textSecondary
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }

    Flickable {
        id: flick
        // Centred when the weeks fit, beside the names of the days.
        x: map.labelWidth + Math.max(0, (parent.width - map.labelWidth - map.gridWidth) / 2)
        // Whole weeks only: the first one in view is never a sliver.
        width: Math.min(Math.floor((parent.width - map.labelWidth) / (map.cell + map.gap)) * (map.cell + map.gap),
                        map.gridWidth)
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
                required property int index
                required property var modelData
                objectName: "monthName"
                x: map.monthPlaces[index] ?? 0
                visible: map.monthPlaces[index] !== undefined
                text: modelData.text
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.textSecondary
            }
        }
        Repeater {
            model: map.cells
            Rectangle {
                required property var modelData
                x: modelData.column * (map.cell + map.gap)
                y: 18 + modelData.row * (map.cell + map.gap)
                width: map.cell
                height: map.cell
                radius: 2
                color: map.shadeColor(modelData.shade)
            }
        }
        // One hover for all the days, which are many: it tells the day under the pointer.
        Item {
            id: pointer
            readonly property int column: Math.floor(hover.point.position.x / (map.cell + map.gap))
            readonly property int row: Math.floor((hover.point.position.y - 18) / (map.cell + map.gap))
            readonly property var day: {
                if (!hover.hovered || row < 0 || row > 6)
                    return null
                for (const each of map.cells)
                    if (each.column === column && each.row === row)
                        return each
                return null
            }
            width: map.gridWidth
            height: 18 + 7 * (map.cell + map.gap)
            HoverHandler { id: hover }
            Basic.ToolTip {
                x: pointer.column * (map.cell + map.gap)
                y: 18 + pointer.row * (map.cell + map.gap) - height - 4
                visible: pointer.day !== null
                delay: 300
                text: pointer.day ? qsTr("%1: %2 words").arg(pointer.day.day).arg(pointer.day.words) : ""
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
