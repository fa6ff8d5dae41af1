pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The user's snippets, newest first; a local-only one shows its content only while its row is clicked open.
Rectangle {
    id: page

    required property SnippetsModel model

    color: Theme.background
    // A page shown again starts afresh: masked, and with no failure of an earlier visit.
    Component.onDestruction: {
        page.model.maskAll()
        page.model.clearFailure()
    }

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
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    text: qsTr("Snippets")
                    textFormat: Text.PlainText
                    font: AppFont.title
                    color: Theme.textPrimary
                    Accessible.role: Accessible.Heading
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Save text templates for quick pasting.")
                    textFormat: Text.PlainText
                    font: AppFont.body
                    color: Theme.textSecondary
                    wrapMode: Text.Wrap
                }
            }
            VoctoButton {
                objectName: "addSnippet"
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
            objectName: "snippetList"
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
            Accessible.name: qsTr("Snippets")
            Basic.ScrollBar.vertical: Basic.ScrollBar {}
            // The keyboard does what the mouse does: Space reveals, Return edits, Delete removes, the menu key
            // opens the row's menu.
            Keys.onSpacePressed: page.model.toggleReveal(list.currentIndex)
            Keys.onReturnPressed: page.openEditor(list.currentIndex)
            Keys.onEnterPressed: page.openEditor(list.currentIndex)
            Keys.onDeletePressed: page.model.deleteSnippet(list.currentIndex)
            Keys.onPressed: (event) => {
                const menuKey = event.key === Qt.Key_Menu
                    || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
                if (menuKey && list.currentItem) {
                    list.currentItem.openMenu()
                    event.accepted = true
                }
            }
            delegate: SnippetRow {
                width: ListView.view.width
                current: ListView.isCurrentItem
                onEdit: (row) => page.openEditor(row)
                onCopy: (row) => page.model.copy(row)
                onRemove: (row) => page.model.deleteSnippet(row)
                onToggle: (row) => page.model.toggleReveal(row)
            }

            EmptyStateView {
                anchors.centerIn: parent
                width: Math.min(parent.width - 64, 420)
                visible: list.count === 0
                title: qsTr("No snippets yet")
                description: qsTr("Create text shortcuts that expand after transcription")
            }
        }
    }

    SnippetEditorSheet {
        id: sheet
        editor: page.model.editor
        onClosed: list.forceActiveFocus()
    }
}
