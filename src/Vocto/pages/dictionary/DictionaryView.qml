pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The personal dictionary, newest first: words that recognition should know, and rules that put the user's own
// text in the place of what was heard.
Rectangle {
    id: page

    required property DictionaryModel model

    color: Theme.background
    // A page shown again starts with no failure of an earlier visit.
    Component.onDestruction: page.model.clearFailure()

    function openEditor(row) {
        if (row < 0)
            page.model.beginNew()
        else
            page.model.beginEdit(row)
        sheet.open()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 32
            Layout.bottomMargin: 16
            spacing: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    text: qsTr("Dictionary")
                    textFormat: Text.PlainText
                    font: AppFont.title
                    color: Theme.textPrimary
                    Accessible.role: Accessible.Heading
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Teach recognition your names and terms, and correct what it mishears.")
                    textFormat: Text.PlainText
                    font: AppFont.body
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                }
            }
            VoctoButton {
                objectName: "addEntry"
                text: qsTr("Add")
                symbol: "plus"
                role: VoctoButton.Role.Primary
                onClicked: page.openEditor(-1)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.border
        }

        Text {
            objectName: "deleteFailure"
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.leftMargin: 32
            visible: page.model.failure !== ""
            text: page.model.failure
            textFormat: Text.PlainText
            font: AppFont.callout
            color: Theme.semanticError
            wrapMode: Text.Wrap
        }

        // A ListView makes only the rows that are on screen.
        ListView {
            id: list
            objectName: "entryList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            topMargin: 8
            bottomMargin: 8
            model: page.model
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Dictionary entries")
            Basic.ScrollBar.vertical: Basic.ScrollBar {}
            Keys.onReturnPressed: page.openEditor(list.currentIndex)
            Keys.onEnterPressed: page.openEditor(list.currentIndex)
            Keys.onDeletePressed: page.model.deleteEntry(list.currentIndex)
            delegate: DictionaryRow {
                width: ListView.view.width
                current: ListView.isCurrentItem
                onEdit: (row) => page.openEditor(row)
                onRemove: (row) => page.model.deleteEntry(row)
            }

            EmptyStateView {
                anchors.centerIn: parent
                width: Math.min(parent.width - 64, 420)
                visible: list.count === 0
                title: qsTr("No words yet")
                description: qsTr("Add names and terms so that recognition spells them right, or rules that replace what it mishears.")
            }
        }
    }

    DictionaryEditorSheet {
        id: sheet
        editor: page.model.editor
        onClosed: list.forceActiveFocus()
    }
}
