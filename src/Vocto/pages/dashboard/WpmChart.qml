pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Vocto.UI

// Words per minute over the period: a line over a shaded area, on a scale from 0 to `scale` with its middle marked.
// A time without a dictation has no speed: the line breaks there rather than fall to 0. Hovering a point tells its
// figures.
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
    function spoken(index) { return series[index].sessions > 0 }
    /// The runs of points with dictations, each a list of points.
    function runs() {
        let all = []
        let run = []
        for (let index = 0; index < series.length; ++index) {
            if (spoken(index)) {
                run.push(Qt.point(xAt(index), yAt(series[index].wpm)))
                continue
            }
            if (run.length > 0)
                all.push(run)
            run = []
        }
        if (run.length > 0)
            all.push(run)
        return all
    }
    /// Whether the point stands alone, with no line to show it.
    function alone(index) {
        return spoken(index) && !(index > 0 && spoken(index - 1)) && !(index + 1 < series.length && spoken(index + 1))
    }
    // The line is drawn anew once a turn of the event loop, however often the layout resizes the chart meanwhile.
    property var linePath: []
    property var areaPath: []
    /// The points that are named under the plot: as many as fit side by side, at even steps from the first.
    property var labelled: []
    function redraw() {
        linePath = runs()
        areaPath = area()
        const every = Math.max(1, Math.ceil(series.length * 64 / plotWidth))
        let named = []
        for (let index = 0; index < series.length; index += every)
            named.push(index)
        labelled = named
    }
    onWidthChanged: Qt.callLater(redraw)
    onHeightChanged: Qt.callLater(redraw)
    onPointsChanged: {
        // The names under the plot go first: they point into the old series, which may be longer than the new one.
        labelled = []
        series = Array.from(points)
        redraw()
    }
    onScaleChanged: Qt.callLater(redraw)
    Component.onCompleted: {
        series = Array.from(points)
        redraw()
    }

    function area() {
        let shapes = []
        for (const run of runs()) {
            if (run.length < 2)
                continue
            let shape = Array.from(run)
            shape.push(Qt.point(run[run.length - 1].x, plotHeight))
            shape.push(Qt.point(run[0].x, plotHeight))
            shape.push(run[0])
            shapes.push(shape)
        }
        return shapes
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
            PathMultiline { paths: chart.areaPath }
        }
        ShapePath {
            strokeWidth: 2
            strokeColor: Theme.accent
            fillColor: "transparent"
            joinStyle: ShapePath.RoundJoin
            capStyle: ShapePath.RoundCap
            PathMultiline { paths: chart.linePath }
        }
    }

    // A dot on each point with dictations when they are few, and on one that no line reaches; on many, only on the
    // one under the pointer.
    Repeater {
        model: chart.series
        Rectangle {
            required property int index
            required property var modelData
            readonly property bool isHovered: chart.hovered === index
            visible: chart.spoken(index) && (chart.series.length <= 12 || chart.alone(index) || isHovered)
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

    Repeater {
        model: chart.labelled
        Text {
            required property int modelData
            // Centred under its point, so that the names stand at even steps; one at the ends may reach under the
            // axis's figures, which end above it, but never past the chart.
            x: Math.min(Math.max(chart.xAt(modelData) - width / 2, 0), chart.width - width)
            y: chart.plotHeight + 6
            width: Math.min(implicitWidth, 60)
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
