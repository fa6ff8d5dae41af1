import QtQuick
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The first and last name, edited in place of the profile's name. Return in a field saves nothing: Save does.
ColumnLayout {
    id: editor

    required property NameEditorModel model
    signal cancelled()

    spacing: 12

    function focusFirst() { firstField.forceActiveFocus() }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        VoctoTextField {
            id: firstField
            objectName: "firstNameField"
            Layout.fillWidth: true
            placeholderText: qsTr("First Name")
            text: editor.model.firstName
            onTextEdited: editor.model.firstName = text
        }
        VoctoTextField {
            objectName: "lastNameField"
            Layout.fillWidth: true
            placeholderText: qsTr("Last Name")
            text: editor.model.lastName
            onTextEdited: editor.model.lastName = text
        }
    }
    Text {
        objectName: "nameFailure"
        Layout.fillWidth: true
        visible: editor.model.failure !== ""
        text: editor.model.failure
        textFormat: Text.PlainText
        font: AppFont.callout
        color: Theme.semanticError
        wrapMode: Text.Wrap
        maximumLineCount: 4
        elide: Text.ElideRight
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        // A quiet way out: the accent belongs to Save.
        VoctoButton {
            id: cancel
            objectName: "cancelName"
            text: qsTr("Cancel")
            role: VoctoButton.Role.Plain
            onClicked: editor.cancelled()
            contentItem: Text {
                text: cancel.text
                textFormat: Text.PlainText
                font: cancel.font
                color: Theme.textSecondary
                verticalAlignment: Text.AlignVCenter
            }
        }
        Item { Layout.fillWidth: true }
        VoctoButton {
            objectName: "saveName"
            text: qsTr("Save")
            role: VoctoButton.Role.Primary
            enabled: !editor.model.isSaving
            onClicked: editor.model.save()
        }
    }
}
