import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The General tab: the task-bar entry, the interface's language, the dictation shortcut and how it is used, and
// the version with a check for updates. Every choice is stored at once.
Basic.ScrollView {
    id: tab

    required property SettingsModel model

    contentWidth: availableWidth

    ColumnLayout {
        width: tab.availableWidth
        spacing: 20

        SettingsSection {
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.bottomMargin: 0
            title: qsTr("Appearance")

            ToggleField {
                objectName: "showInDock"
                label: qsTr("Show in the task bar")
                caption: qsTr("List Vocto in the task bar and open the main window on launch")
                checked: tab.model.showInDock
                onFlipped: (on) => tab.model.showInDock = on
            }
        }
        SettingsSection {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24

            ChoiceField {
                objectName: "appLanguage"
                Layout.fillWidth: true
                label: qsTr("App Language")
                // Each language is named in itself.
                choices: ["English", "Українська"]
                currentIndex: tab.model.appLanguage
                onChosen: (index) => tab.model.appLanguage = index
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Changes take effect after restarting the app.")
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }
        SettingsSection {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            title: qsTr("Hotkey")

            ShortcutRow {
                Layout.fillWidth: true
                recorder: tab.model.recorder
            }
            // What to bind in the desktop's own settings, selectable so that the lines can be copied.
            TextEdit {
                objectName: "desktopBinding"
                Layout.fillWidth: true
                visible: text.length > 0
                text: tab.model.recorder.desktopBinding
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: AppFont.caption
                color: Theme.textSecondary
                selectionColor: Theme.accent
                selectedTextColor: Theme.onAccent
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
            Layout.bottomMargin: 24
            title: qsTr("Updates")

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Version")
                    textFormat: Text.PlainText
                    font: AppFont.body
                    color: Theme.textPrimary
                }
                // Selectable, for copying into a report.
                TextEdit {
                    objectName: "version"
                    text: tab.model.version
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    font: AppFont.body
                    color: Theme.textSecondary
                    selectionColor: Theme.accent
                    selectedTextColor: Theme.onAccent
                    Accessible.name: qsTr("Version")
                }
            }
            VoctoButton {
                objectName: "checkForUpdates"
                text: qsTr("Check for Updates…")
                role: VoctoButton.Role.Plain
                onClicked: tab.model.checkForUpdates()
            }
        }
    }
}
