pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The score the service keeps: the rank with its bar, the streak, the weekly challenge, the milestone, the personal
// records and the achievements.
ColumnLayout {
    id: cards

    required property DashboardModel model

    readonly property bool twoColumns: width >= 560
    readonly property real half: twoColumns ? (width - 16) / 2 : width

    spacing: 16

    component Caption: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        font: AppFont.callout
        color: Theme.textSecondary
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
    component Figure: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        font: AppFont.sized(20, Font.DemiBold)
        color: Theme.textPrimary
        elide: Text.ElideRight
    }

    // Two cards side by side, of one height, where they fit; else one under the other.
    Flow {
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        spacing: 16

        DashboardCard {
            id: rankCard
            objectName: "rankCard"
            width: cards.half
            height: cards.twoColumns && streakCard.visible ? Math.max(implicitHeight, streakCard.implicitHeight) : implicitHeight
            title: qsTr("Rank")
            symbol: "award"
            detail: qsTr("Level %1").arg(cards.model.rank.level)
            Figure { text: cards.model.rank.name }
            MeterBar {
                Layout.fillWidth: true
                progress: cards.model.rank.progress
                accessibleName: qsTr("Progress to the next level")
            }
            Caption { text: cards.model.rank.words }
        }
        DashboardCard {
            id: streakCard
            objectName: "streakCard"
            width: cards.half
            height: cards.twoColumns && rankCard.visible ? Math.max(implicitHeight, rankCard.implicitHeight) : implicitHeight
            title: qsTr("Streak")
            symbol: "flame"
            Figure { text: cards.model.streak.current }
            Caption { text: cards.model.streak.best }
            Caption {
                text: cards.model.streak.freezeUsedToday
                      ? qsTr("A streak freeze kept your streak today. %1 left.").arg(cards.model.streak.freezes)
                      : qsTr("Streak freezes left: %1").arg(cards.model.streak.freezes)
            }
        }
        DashboardCard {
            id: challengeCard
            objectName: "challengeCard"
            width: cards.half
            height: cards.twoColumns && milestoneCard.visible ? Math.max(implicitHeight, milestoneCard.implicitHeight) : implicitHeight
            visible: cards.model.hasChallenge
            title: qsTr("Weekly Challenge")
            symbol: "target"
            detail: cards.model.challenge.completed ? qsTr("Completed") : cards.model.challenge.amount
            Caption {
                text: cards.model.challenge.title
                color: Theme.textPrimary
            }
            MeterBar {
                Layout.fillWidth: true
                progress: cards.model.challenge.progress
                accessibleName: qsTr("Progress of the weekly challenge")
            }
        }
        DashboardCard {
            id: milestoneCard
            objectName: "milestoneCard"
            width: cards.half
            height: cards.twoColumns && challengeCard.visible ? Math.max(implicitHeight, challengeCard.implicitHeight) : implicitHeight
            title: qsTr("Milestone")
            symbol: "book"
            Caption {
                text: cards.model.milestone.currentBook !== ""
                      ? qsTr("You have dictated more than %1.").arg(cards.model.milestone.currentBook)
                      : qsTr("Your first book is ahead.")
                color: Theme.textPrimary
            }
            MeterBar {
                Layout.fillWidth: true
                progress: cards.model.milestone.progress
                accessibleName: qsTr("Progress to the next book")
            }
            Caption { text: qsTr("Next: %1 (%2)").arg(cards.model.milestone.nextBook).arg(cards.model.milestone.words) }
        }
    }

    DashboardCard {
        objectName: "recordsCard"
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        title: qsTr("Personal Records")
        symbol: "trophy"
        Flow {
            id: recordFlow
            readonly property int perRow: width >= 480 ? 4 : 2
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            spacing: 12
            Repeater {
                model: cards.model.records
                ColumnLayout {
                    id: record
                    required property var modelData
                    width: (recordFlow.width - recordFlow.spacing * (recordFlow.perRow - 1)) / recordFlow.perRow
                    spacing: 2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.label + ": " + modelData.value
                    Text {
                        Layout.fillWidth: true
                        text: record.modelData.value
                        textFormat: Text.PlainText
                        font: AppFont.headline
                        color: Theme.accent
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        text: record.modelData.label
                        textFormat: Text.PlainText
                        font: AppFont.caption
                        color: Theme.textSecondary
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    DashboardCard {
        objectName: "achievementsCard"
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        title: qsTr("Achievements")
        symbol: "star.fill"
        detail: cards.model.achievementsEarned
        AchievementsGrid {
            Layout.fillWidth: true
            achievements: cards.model.achievements
        }
    }
}
