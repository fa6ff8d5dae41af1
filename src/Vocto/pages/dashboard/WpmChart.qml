pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Vocto.UI

// Words per minute over the period: a line over a shaded area, on a scale from 0 to `scale` with its middle marked.
// Hovering a point tells its figures.
Item {
    id: chart

    /// Each a map with "label", "wpm", "words" and "sessions".
    required property var points
    // The points as a plain array of the script, read many times by the drawing below.
    property var series: []
    required property real scale
    readonly property real axisWidth: 36
    readonly property real plotWidth: Math.max(width - axisWidth, 1)
    readonly property real plotHeight: Math.max(height - 22, 1)
    readonly property int hovered: hover.hovered && series.length > 0
                                   ? Math.round((hover.point.position.x - axisWidth) / step) : -1
    readonly property real step: series.length > 1 ? plotWidth / (series.length - 1) : 0

    implicitHeight: 180
    Accessible.role: Accessible.Chart
    Accessible.name: qsTr("Words per minute")

    function xAt(index) { return axisWidth + (series.length > 1 ? index * step : plotWidth / 2) }
    function yAt(wpm) { return plotHeight - plotHeight * Math.min(Math.max(wpm / scale, 0), 1) }
    function line() {
        let path = []
        for (let index = 0; index < series.length; ++index)
            path.push(Qt.point(xAt(index), yAt(series[index].wpm)))
        return path
    }
    // The line is drawn anew once a turn of the event loop, however often the layout resizes the chart meanwhile.
    property var linePath: []
    property var areaPath: []
    /// The points that are named under the plot: as many as fit side by side, the first and the last among them.
    property var labelled: []
    function redraw() {
        linePath = line()
        areaPath = area()
        const every = Math.max(1, Math.ceil(series.length * 64 / plotWidth))
        const last = series.length - 1
        let named = []
        for (let index = 0; index <= last; ++index)
            if (index === last || (index % every === 0 && last - index >= every))
                named.push(index)
        labelled = named
    }
    onWidthChanged: Qt.callLater(redraw)
    onHeightChanged: Qt.callLater(redraw)
    onPointsChanged: {
        series = Array.from(points)
        Qt.callLater(redraw)
    }
    onScaleChanged: Qt.callLater(redraw)
    Component.onCompleted: {
        series = Array.from(points)
        redraw()
    }

    function area() {
        let path = line()
        if (path.length > 0) {
            path.push(Qt.point(xAt(series.length - 1), plotHeight))
            path.push(Qt.point(xAt(0), plotHeight))
        }
        return path
    }

    HoverHandler { id: hover }

    Repeater {
        model: [1, 0.5, 0]
        Item {
            id: gridLine
            required property real modelData
            y: chart.plotHeight * (1 - modelData)
            width: chart.width
            Rectangle {
                x: chart.axisWidth
                width: chart.plotWidth
                height: 1
                color: Theme.border
            }
            Text {
                width: chart.axisWidth - 6
                anchors.verticalCenter: parent.top
                text: Number(Math.round(chart.scale * gridLine.modelData)).toLocaleString(Qt.locale(), "f", 0)
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
            }
        }
    }

    Shape {
        anchors.fill: parent
        visible: chart.series.length > 1
        ShapePath {
            strokeWidth: 0
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                y1: 0
                y2: chart.plotHeight
                GradientStop { position: 0; color: Qt.alpha(Theme.accent, 0.28) }
                GradientStop { position: 1; color: Qt.alpha(Theme.accent, 0.02) }
            }
            PathPolyline { path: chart.areaPath }
        }
        ShapePath {
            strokeWidth: 2
            strokeColor: Theme.accent
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.RoundCap
            PathPolyline { path: chart.linePath }
        }
    }

    // A dot on each point when they are few; on many, only on the one under the pointer.
    Repeater {
        model: chart.series.length <= 12 ? chart.series : []
        Rectangle {
            required property int index
            required property var modelData
            readonly property bool isHovered: chart.hovered === index
            x: chart.xAt(index) - width / 2
            y: chart.yAt(modelData.wpm) - height / 2
            width: isHovered || chart.series.length === 1 ? 9 : 6
            height: width
            radius: width / 2
            color: Theme.cardBackground
            border.width: 2
            border.color: Theme.accent
        }
    }

    Rectangle {
        readonly property bool shown: chart.series.length > 12 && chart.hovered >= 0 && chart.hovered < chart.series.length
        visible: shown
        x: shown ? chart.xAt(chart.hovered) - width / 2 : 0
        y: shown ? chart.yAt(chart.series[chart.hovered].wpm) - height / 2 : 0
        width: 9
        height: 9
        radius: 4.5
        color: Theme.cardBackground
        border.width: 2
        border.color: Theme.accent
    }

    Repeater {
        model: chart.labelled
        Text {
            required property int modelData
            x: Math.min(Math.max(chart.xAt(modelData) - width / 2, chart.axisWidth), chart.width - width)
            y: chart.plotHeight + 6
            width: 60
            text: chart.series[modelData].label
            textFormat: Text.PlainText
            font: AppFont.caption
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    Rectangle {
        id: tip
        readonly property var point: chart.hovered >= 0 && chart.hovered < chart.series.length
                                     ? chart.series[chart.hovered] : null
        visible: point !== null
        x: point ? Math.min(Math.max(chart.xAt(chart.hovered) - width / 2, 0), chart.width - width) : 0
        y: point ? Math.max(chart.yAt(point.wpm) - height - 10, 0) : 0
        width: tipText.implicitWidth + 16
        height: tipText.implicitHeight + 10
        radius: 6
        color: Theme.cardBackground
        border.color: Theme.border
        Text {
            id: tipText
            anchors.centerIn: parent
            text: tip.point ? qsTr("%1: %2 WPM, %3 words, %4 sessions").arg(tip.point.label).arg(tip.point.wpm)
                              .arg(tip.point.words).arg(tip.point.sessions) : ""
            textFormat: Text.PlainText
            font: AppFont.caption
            color: Theme.textPrimary
        }
    }
}
