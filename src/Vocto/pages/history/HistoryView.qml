pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// Every dictation, newest first, searched as the user types; a row opens to its full texts.
Rectangle {
    id: page

    required property HistoryModel model
    // The row whose texts are open; none when empty.
    property string expandedId: ""

    color: Theme.background
    // A page shown again starts with an empty search.
    Component.onCompleted: model.searchText = ""

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        anchors.topMargin: 32
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Text {
                text: qsTr("History")
                textFormat: Text.PlainText
                font: AppFont.title
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Item { Layout.fillWidth: true }
            VoctoTextField {
                id: search
                objectName: "historySearch"
                Layout.preferredWidth: 240
                leftPadding: 32
                placeholderText: qsTr("Search transcriptions")
                onTextChanged: page.model.searchText = text
                Icon {
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "magnifyingglass"
                    color: Theme.textSecondary
                    size: 14
                }
            }
        }

        EmptyStateView {
            Layout.fillWidth: true
            Layout.topMargin: 48
            visible: page.model.count === 0
            title: page.model.historyEmpty ? qsTr("No transcriptions yet") : qsTr("No results")
            description: page.model.historyEmpty ? qsTr("Your voice transcriptions will appear here.")
                                                 : qsTr("No transcription matches your search.")
        }
        Item {
            visible: page.model.count === 0
            Layout.fillHeight: true
        }

        ListView {
            id: list
            objectName: "historyList"
            visible: page.model.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            bottomMargin: 32
            model: page.model
            boundsBehavior: Flickable.StopAtBounds
            Basic.ScrollBar.vertical: Basic.ScrollBar { policy: Basic.ScrollBar.AsNeeded }
            delegate: HistoryRow {
                width: ListView.view.width
                expanded: transcriptionId === page.expandedId
                onToggled: page.expandedId = expanded ? "" : transcriptionId
            }
        }
    }
}
