pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The page every window starts on: the figures, how to dictate, what the engine is doing, and the newest dictations.
Rectangle {
    id: page

    required property HomeModel model

    color: Theme.background

    Basic.ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        Basic.ScrollBar.vertical.policy: Basic.ScrollBar.AsNeeded

        ColumnLayout {
            width: scroll.availableWidth - 64
            x: 32
            y: 32
            spacing: 24

            // The figures stand right of the greeting, or under it when the page is narrow.
            GridLayout {
                id: greeting
                Layout.fillWidth: true
                columns: greeting.width >= welcome.implicitWidth + badges.implicitWidth + 32 ? 3 : 1
                columnSpacing: 16
                rowSpacing: 12
                Text {
                    id: welcome
                    text: qsTr("Welcome back")
                    textFormat: Text.PlainText
                    font: AppFont.title
                    color: Theme.textPrimary
                    Accessible.role: Accessible.Heading
                }
                Item {
                    visible: greeting.columns === 3
                    Layout.fillWidth: true
                }
                Row {
                    id: badges
                    spacing: 16
                    StatBadge {
                        icon: "text.word.spacing"
                        value: page.model.totalWords.toLocaleString(Qt.locale(), "f", 0)
                        label: qsTr("words", "after the number of words", page.model.totalWords)
                    }
                    StatBadge {
                        visible: page.model.averageWPM >= 1
                        icon: "bolt.fill"
                        value: page.model.averageWPM.toLocaleString(Qt.locale(), "f", 0)
                        label: qsTr("wpm", "words a minute, after the number")
                    }
                    StatBadge {
                        icon: "waveform"
                        value: page.model.transcriptionCount.toLocaleString(Qt.locale(), "f", 0)
                        label: qsTr("transcriptions", "after the number of transcriptions",
                                    page.model.transcriptionCount)
                    }
                }
            }

            HeroCard {
                Layout.fillWidth: true
                model: page.model
            }

            AccessibilityBanner {
                Layout.fillWidth: true
                visible: page.model.needsAccessibility
                model: page.model
            }

            StatusBanner {
                Layout.fillWidth: true
                visible: page.model.statusVisible
                text: page.model.statusText
                isError: page.model.statusIsError
            }

            EmbroideryDivider {
                Layout.fillWidth: true
                compact: false
            }

            EmptyStateView {
                Layout.fillWidth: true
                visible: page.model.transcriptionCount === 0
                title: qsTr("No recent transcriptions")
                description: qsTr("Your voice transcriptions will appear here.")
            }

            Text {
                visible: page.model.transcriptionCount > 0
                text: qsTr("Recent")
                textFormat: Text.PlainText
                font: AppFont.headline
                color: Theme.textSecondary
                Accessible.role: Accessible.Heading
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.bottomMargin: 64
                visible: page.model.transcriptionCount > 0
                implicitHeight: rows.implicitHeight
                radius: 12
                color: Theme.surface
                border.color: Qt.alpha(Theme.border, 0.6)
                border.width: 1

                // A column rather than a layout: a layout that was resized right after the list changed laid out the
                // rows that the list had just dropped, and Qt crashed.
                Column {
                    id: rows
                    width: parent.width
                    Repeater {
                        model: page.model.recent
                        ColumnLayout {
                            id: entry
                            required property var modelData
                            required property int index
                            width: rows.width
                            spacing: 0
                            RecentTranscriptionRow {
                                Layout.fillWidth: true
                                time: entry.modelData.time
                                text: entry.modelData.text
                            }
                            Rectangle {
                                visible: entry.index < page.model.recent.length - 1
                                Layout.fillWidth: true
                                Layout.leftMargin: 60
                                implicitHeight: 1
                                color: Theme.border
                            }
                        }
                    }
                }
            }
        }
    }
}
