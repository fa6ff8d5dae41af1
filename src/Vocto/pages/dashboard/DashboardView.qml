pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The statistics: the totals and the speed of the chosen period, twelve months of activity and, when the service
// keeps score, the score; a notice for each thing that has just happened, one after another.
Item {
    id: page

    required property DashboardModel model
    readonly property bool loading: model.isLoading
    readonly property bool failed: model.isFailed
    readonly property bool empty: model.isEmpty

    Component.onCompleted: model.open()
    Component.onDestruction: model.close()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Basic.ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            x: 32
            width: scroll.availableWidth - 64
            spacing: 16

            Item { Layout.preferredHeight: 16 }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Dashboard")
                    textFormat: Text.PlainText
                    font: AppFont.title
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                PeriodPicker {
                    current: page.model.period
                    onChosen: (index) => page.model.period = index
                }
            }

            Flow {
                id: totals
                objectName: "totals"
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                visible: !page.failed && !page.empty
                spacing: 12
                Repeater {
                    // Without figures while the figures are on their way.
                    model: page.model.totals
                    TotalTile {
                        required property var modelData
                        required property int index
                        // As many to a row as fit, shared evenly between the rows: 3 and 2 rather than 4 and 1. The
                        // tiles of a shorter last row share its width, so that no row ends in a hole.
                        readonly property int count: page.model.totals.length
                        readonly property int fitting: Math.max(1, Math.min(count, Math.floor((totals.width + 12) / 140)))
                        readonly property int perRow: Math.ceil(count / Math.ceil(count / fitting))
                        readonly property int inRow: index >= count - count % perRow ? count % perRow : perRow
                        width: (totals.width - 12 * (inRow - 1)) / inRow
                        loading: page.loading
                        label: modelData.label
                        value: modelData.value
                        symbol: modelData.symbol
                    }
                }
            }

            DashboardCard {
                objectName: "chartCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                visible: !page.failed && !page.empty
                title: qsTr("Words per minute")
                symbol: "chart.bar"
                Item {
                    Layout.fillWidth: true
                    implicitHeight: 180
                    WpmChart {
                        anchors.fill: parent
                        visible: !page.loading && page.model.chart.length > 0
                        points: page.model.chart
                        scale: page.model.chartScale
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: page.loading || page.model.chart.length === 0
                        text: page.loading ? qsTr("Loading statistics…") : qsTr("No points to draw for this period.")
                        textFormat: Text.PlainText
                        font: AppFont.body
                        color: Theme.textSecondary
                    }
                }
            }

            Card {
                objectName: "periodState"
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                visible: page.failed || page.empty
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                EmptyStateView {
                    Layout.fillWidth: true
                    title: page.failed ? qsTr("Statistics are not available")
                                       : [qsTr("No dictations today"), qsTr("No dictations this week"),
                                          qsTr("No dictations this month")][page.model.period]
                    description: page.failed
                                 ? qsTr("The figures could not be loaded. Check your connection, then choose the period again.")
                                 : qsTr("Hold your shortcut and speak: your figures appear here.")
                }
                Text {
                    objectName: "failureDetail"
                    Layout.fillWidth: true
                    visible: page.failed && page.model.failure !== ""
                    text: page.model.failure
                    textFormat: Text.PlainText
                    font: AppFont.caption
                    color: Theme.textSecondary
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                }
            }

            DashboardCard {
                objectName: "heatMapCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                title: qsTr("Activity")
                symbol: "calendar"
                detail: qsTr("Last 12 months")
                HeatMapView {
                    Layout.fillWidth: true
                    cells: page.model.heatMapCells
                    months: page.model.heatMapMonths
                    columns: page.model.heatMapColumns
                    weekdays: page.model.heatMapWeekdays
                }
            }

            GamificationCards {
                objectName: "gamification"
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                visible: page.model.hasGamification
                model: page.model
            }
            Item { Layout.preferredHeight: 16 }
        }
    }

    ToastHost {
        toast: page.model.toast
        onDismissed: page.model.showNextEvent()
    }
}
