import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The sheet in which a snippet is made or changed. It closes on a kept change only: a failed one stays with what
// was typed, and says why.
Basic.Popup {
    id: sheet

    required property SnippetEditorModel editor

    function save() {
        if (sheet.editor.canSave && sheet.editor.save())
            sheet.close()
    }

    anchors.centerIn: parent
    width: 400
    modal: true
    T.Overlay.modal: Rectangle { color: Theme.dim }
    focus: true
    padding: 24
    closePolicy: Basic.Popup.CloseOnEscape
    onOpened: nameField.forceActiveFocus()

    background: Rectangle {
        color: Theme.background
        radius: 12
        border.color: Theme.border
        border.width: 1
    }

    ColumnLayout {
        width: sheet.availableWidth
        spacing: 16

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: sheet.editor.isNew ? qsTr("New Snippet") : qsTr("Edit Snippet")
            textFormat: Text.PlainText
            font: AppFont.headline
            color: Theme.textPrimary
            Accessible.role: Accessible.Heading
        }
        VoctoTextField {
            id: nameField
            objectName: "snippetName"
            Layout.fillWidth: true
            placeholderText: qsTr("Name")
            text: sheet.editor.name
            onTextEdited: sheet.editor.name = text
        }
        Basic.ScrollView {
            Layout.fillWidth: true
            Layout.preferredHeight: 120
            Layout.minimumHeight: 100
            background: Rectangle {
                color: Theme.cardBackground
                border.color: Theme.border
                border.width: 1
            }
            Basic.TextArea {
                id: contentArea
                objectName: "snippetContent"
                text: sheet.editor.content
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font: AppFont.body
                color: Theme.textPrimary
                selectionColor: Theme.accent
                selectedTextColor: Theme.onAccent
                Accessible.name: qsTr("Content")
                onTextChanged: sheet.editor.content = text
            }
        }
        // The settings' check box, which follows the window's colours.
        ToggleField {
            objectName: "snippetLocalOnly"
            box: true
            label: qsTr("Local only")
            checked: sheet.editor.localOnly
            onFlipped: (on) => sheet.editor.localOnly = on
        }
        Text {
            objectName: "saveFailure"
            Layout.fillWidth: true
            visible: sheet.editor.failure !== ""
            text: sheet.editor.failure
            textFormat: Text.PlainText
            font: AppFont.callout
            color: Theme.semanticError
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            VoctoButton {
                objectName: "cancelSnippet"
                text: qsTr("Cancel")
                onClicked: sheet.close()
            }
            Item { Layout.fillWidth: true }
            VoctoButton {
                objectName: "saveSnippet"
                text: sheet.editor.isNew ? qsTr("Add") : qsTr("Save")
                role: VoctoButton.Role.Primary
                enabled: sheet.editor.canSave
                onClicked: sheet.save()
            }
        }
    }

    // Return saves, from the name field too; in the content it breaks the line unless Ctrl is held.
    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: sheet.opened && sheet.editor.canSave
        onActivated: sheet.save()
    }
    Connections {
        target: nameField
        function onAccepted() { sheet.save() }
    }
}
