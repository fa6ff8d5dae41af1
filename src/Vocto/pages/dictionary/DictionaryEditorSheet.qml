import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The sheet in which an entry is made or changed: a hint that recognition should know, or a rule with the ways a
// word may be heard and what to write instead. It closes on a kept change only; while a change waits for the
// service it stays, and a refused or failed one stays with what was typed, and says why.
Basic.Popup {
    id: sheet

    required property DictionaryEditorModel editor
    readonly property bool isRule: editor.isRule

    // Centred as it opens, and then its top stays: a kind with more fields grows the sheet downwards instead of
    // moving it under the pointer.
    x: parent ? Math.round((parent.width - width) / 2) : 0
    width: Math.min(440, parent ? parent.width - 48 : 440)
    onAboutToShow: y = parent ? Math.max(24, Math.round((parent.height - implicitHeight) / 2)) : 0
    modal: true
    T.Overlay.modal: Rectangle { color: Theme.dim }
    focus: true
    padding: 24
    closePolicy: sheet.editor.isSaving ? Basic.Popup.NoAutoClose : Basic.Popup.CloseOnEscape
    onOpened: textField.forceActiveFocus()

    Connections {
        target: sheet.editor
        function onSaved() { sheet.close() }
    }

    background: Rectangle {
        color: Theme.background
        radius: 12
        border.color: Theme.border
        border.width: 1
    }

    ColumnLayout {
        width: sheet.availableWidth
        spacing: 12

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 4
            text: sheet.editor.isNew ? qsTr("New Entry") : qsTr("Edit Entry")
            textFormat: Text.PlainText
            font: AppFont.headline
            color: Theme.textPrimary
            Accessible.role: Accessible.Heading
        }

        RowLayout {
            spacing: 16
            KindChoice {
                objectName: "hintKind"
                text: qsTr("Recognition hint")
                checked: !sheet.isRule
                // The typing goes on in the field, whichever kind it is for.
                onClicked: {
                    sheet.editor.chooseHint()
                    textField.forceActiveFocus()
                }
            }
            KindChoice {
                objectName: "ruleKind"
                text: qsTr("Replacement rule")
                checked: sheet.isRule
                onClicked: {
                    sheet.editor.chooseRule()
                    textField.forceActiveFocus()
                }
            }
        }
        Caption {
            text: sheet.isRule
                  ? qsTr("Writes your text in place of what recognition heard, wherever it stands as a whole word, in any letter case.")
                  : qsTr("Helps recognition write a name or a term the way you spell it.")
        }

        FieldLabel { text: sheet.isRule ? qsTr("Heard as") : qsTr("Word or phrase") }
        VoctoTextField {
            id: textField
            objectName: "entryText"
            Layout.fillWidth: true
            placeholderText: sheet.isRule ? qsTr("e.g. jira | gira | dzhira") : qsTr("e.g. Kubernetes")
            accessibleName: sheet.isRule ? qsTr("Heard as") : qsTr("Word or phrase")
            text: sheet.editor.text
            onTextEdited: sheet.editor.text = text
            onAccepted: sheet.editor.save()
        }
        Caption {
            visible: sheet.isRule
            text: qsTr("Separate the ways it may be heard with |.")
        }
        Caption {
            objectName: "variantsPreview"
            visible: sheet.isRule && sheet.editor.variants.length > 0
            text: qsTr("Looks for: %1").arg(sheet.editor.variants.join(", "))
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        FieldLabel {
            visible: sheet.isRule
            text: qsTr("Replace with")
        }
        VoctoTextField {
            id: replacementField
            objectName: "entryReplacement"
            visible: sheet.isRule
            Layout.fillWidth: true
            placeholderText: qsTr("e.g. Jira")
            accessibleName: qsTr("Replace with")
            text: sheet.editor.replacement
            onTextEdited: sheet.editor.replacement = text
            onAccepted: sheet.editor.save()
        }
        Caption {
            visible: sheet.isRule && sheet.editor.replacement === ""
            text: qsTr("Left empty, the words are taken out of the text.")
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
            Layout.topMargin: 4
            VoctoButton {
                objectName: "cancelEntry"
                text: qsTr("Cancel")
                enabled: !sheet.editor.isSaving
                onClicked: sheet.close()
            }
            Item { Layout.fillWidth: true }
            VoctoButton {
                objectName: "saveEntry"
                text: sheet.editor.isSaving ? qsTr("Saving…") : sheet.editor.isNew ? qsTr("Add") : qsTr("Save")
                role: VoctoButton.Role.Primary
                enabled: sheet.editor.canSave
                onClicked: sheet.editor.save()
            }
        }
    }

    component Caption: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        font: AppFont.caption
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
    component FieldLabel: Text {
        Layout.topMargin: 4
        textFormat: Text.PlainText
        font: AppFont.bodyMedium
        color: Theme.textPrimary
    }
    // It shows the editor's kind as it is, however it was clicked before.
    component KindChoice: Basic.RadioButton {
        id: choice
        checkable: false
        font: AppFont.body
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        contentItem: Text {
            leftPadding: choice.indicator.width + choice.spacing
            text: choice.text
            textFormat: Text.PlainText
            font: choice.font
            color: Theme.textPrimary
            verticalAlignment: Text.AlignVCenter
        }
        indicator: Rectangle {
            x: choice.leftPadding
            y: (choice.height - height) / 2
            implicitWidth: 18
            implicitHeight: 18
            radius: 9
            color: Theme.cardBackground
            border.width: choice.checked ? 5 : 1.5
            border.color: choice.checked ? Theme.accent : Theme.control
            FocusRing { target: choice; radius_: 9 }
        }
    }
}
