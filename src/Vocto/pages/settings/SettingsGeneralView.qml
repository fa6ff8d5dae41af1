import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.App

// The General tab: the dictation shortcut, how it is used, and how the text gets into the program in front. Every
// choice is stored at once.
Basic.ScrollView {
    id: tab

    required property SettingsModel model

    contentWidth: availableWidth

    ColumnLayout {
        width: tab.availableWidth
        spacing: 16

        SettingsSection {
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.bottomMargin: 0
            title: qsTr("Hotkey")

            ShortcutRow {
                Layout.fillWidth: true
                recorder: tab.model.recorder
            }
            ChoiceField {
                Layout.fillWidth: true
                label: qsTr("Mode")
                choices: [qsTr("Hold to talk"), qsTr("Toggle")]
                currentIndex: tab.model.hotkeyMode
                onChosen: (index) => tab.model.hotkeyMode = index
            }
        }
        SettingsSection {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            title: qsTr("Input")

            ChoiceField {
                Layout.fillWidth: true
                label: qsTr("Paste Method")
                choices: [qsTr("Auto"), qsTr("Clipboard + Paste"), qsTr("Keystroke"), qsTr("Character Input")]
                currentIndex: tab.model.pasteMethod
                onChosen: (index) => tab.model.pasteMethod = index
            }
        }
    }
}
