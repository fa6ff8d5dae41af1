pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The Transcription tab: the languages spoken, the main language, the tone, translation, how the text gets into the
// program in front, and the work done on this machine. Every choice is stored at once.
Basic.ScrollView {
    id: tab

    required property TranscriptionSettingsModel model
    readonly property ToneCatalog tones: model.toneCatalog

    contentWidth: availableWidth
    Component.onCompleted: tab.model.load()

    ColumnLayout {
        width: tab.availableWidth
        spacing: 20

        SettingsSection {
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.bottomMargin: 0
            title: qsTr("Languages")

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 16
                rowSpacing: 8
                Repeater {
                    model: tab.model.languageNames
                    ToggleField {
                        required property int index
                        required property string modelData
                        objectName: "language"
                        box: true
                        label: modelData
                        checked: tab.model.spokenLanguages[index]
                        onFlipped: (on) => tab.model.setLanguage(index, on)
                    }
                }
            }
            Footer { text: qsTr("Select languages you speak. Helps Whisper and GPT produce accurate results.") }
        }
        SettingsSection {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24

            ChoiceField {
                objectName: "mainLanguage"
                Layout.fillWidth: true
                label: qsTr("Main Language")
                choices: tab.model.mainLanguageNames
                currentIndex: tab.model.mainLanguage
                onChosen: (index) => tab.model.mainLanguage = index
            }
            Footer { text: qsTr("Forces this language for recognition. Set Auto to detect from your language list.") }
        }
        SettingsSection {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            title: qsTr("Formatting")

            Text {
                objectName: "tonesFailed"
                visible: tab.tones.loadFailed
                text: qsTr("Could not load tones")
                textFormat: Text.PlainText
                font: AppFont.body
                color: Theme.textSecondary
            }
            Basic.BusyIndicator {
                visible: !tab.tones.loadFailed && tab.tones.toneIDs.length === 0
                running: visible
                implicitWidth: 24
                implicitHeight: 24
            }
            ChoiceField {
                objectName: "tone"
                visible: !tab.tones.loadFailed && tab.tones.toneIDs.length > 0
                Layout.fillWidth: true
                label: qsTr("Tone")
                choices: tab.tones.toneNames
                currentIndex: tab.tones.currentToneIndex
                onChosen: (index) => tab.tones.currentToneID = tab.tones.toneIDs[index]
            }
            Note {
                objectName: "toneNote"
                visible: !tab.tones.loadFailed && tab.tones.toneIDs.length > 0 && tab.model.toneNote !== ""
                symbol: "info.circle"
                tint: Theme.textSecondary
                text: tab.model.toneNote
            }
        }
        SettingsSection {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            title: qsTr("Translation")

            ToggleField {
                objectName: "translateMode"
                label: qsTr("Enable Translation")
                checked: tab.model.translateMode
                onFlipped: (on) => tab.model.translateMode = on
            }
            ChoiceField {
                objectName: "targetLanguage"
                visible: tab.model.translateMode
                Layout.fillWidth: true
                label: qsTr("Target Language")
                choices: tab.model.languageNames
                currentIndex: tab.model.targetLanguage
                onChosen: (index) => tab.model.targetLanguage = index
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
        SettingsSection {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            title: qsTr("Local Recognition")

            ToggleField {
                objectName: "useLocalTranscription"
                label: qsTr("Local Speech Recognition")
                checked: tab.model.useLocalTranscription
                onFlipped: (on) => tab.model.useLocalTranscription = on
            }
            Note {
                objectName: "speechModelWarning"
                visible: tab.model.speechModelWarning !== ""
                symbol: "exclamationmark.triangle.fill"
                tint: Theme.semanticWarning
                text: tab.model.speechModelWarning
            }
            ToggleField {
                objectName: "useLocalCleanup"
                label: qsTr("Local Text Cleanup")
                checked: tab.model.useLocalCleanup
                onFlipped: (on) => tab.model.useLocalCleanup = on
            }
            ToggleField {
                objectName: "useSpellCheck"
                label: qsTr("Spell Check")
                checked: tab.model.useSpellCheck
                onFlipped: (on) => tab.model.useSpellCheck = on
            }
            Note {
                objectName: "spellCheckWarning"
                visible: tab.model.spellCheckWarning !== ""
                symbol: "exclamationmark.triangle.fill"
                tint: Theme.semanticWarning
                text: tab.model.spellCheckWarning
            }
            ToggleField {
                objectName: "useWindowOCR"
                label: qsTr("Window Context (OCR)")
                checked: tab.model.useWindowOCR
                onFlipped: (on) => tab.model.useWindowOCR = on
            }
            Footer { text: qsTr("Run speech recognition and text cleanup on-device. Download models in the Models tab.") }
        }
    }

    component Footer: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        font: AppFont.caption
        color: Theme.textSecondary
        wrapMode: Text.Wrap
    }
    component Note: RowLayout {
        id: note
        property string symbol
        property color tint
        property string text
        Layout.fillWidth: true
        spacing: 8
        Icon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            symbol: note.symbol
            size: 14
            color: note.tint
        }
        Text {
            Layout.fillWidth: true
            text: note.text
            textFormat: Text.PlainText
            font: AppFont.caption
            color: Theme.textSecondary
            wrapMode: Text.Wrap
        }
    }
}
