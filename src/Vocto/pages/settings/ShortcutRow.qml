import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The dictation shortcut, and a button that records a new one from the keyboard; below, what to know of the one just
// recorded.
ColumnLayout {
    id: row

    required property ShortcutRecorderModel recorder

    spacing: 8
    Component.onCompleted: recorder.updateDisplayText()
    // Leaving the row ends a recording without storing anything.
    Component.onDestruction: recorder.stopRecording()

    RowLayout {
    Layout.fillWidth: true
    spacing: 12

    Text {
        Layout.fillWidth: true
        text: qsTr("Shortcut")
        textFormat: Text.PlainText
        font: AppFont.body
        color: Theme.textPrimary
    }
    VoctoButton {
        id: button
        text: row.recorder.desktopChoosesKey ? row.recorder.desktopKey
            : row.recorder.isRecording ? qsTr("Press keys…") : row.recorder.displayText
        Layout.minimumWidth: 100
        topPadding: 4
        bottomPadding: 4
        leftPadding: 8
        rightPadding: 8
        Accessible.name: qsTr("Shortcut")
        Accessible.description: row.recorder.isRecording || row.recorder.desktopChoosesKey ? text
            : row.recorder.displayWords
        // The symbols are another keyboard's: the tooltip names the keys as they are labelled here.
        Basic.ToolTip.visible: hovered && !row.recorder.isRecording && !row.recorder.desktopChoosesKey
        Basic.ToolTip.text: row.recorder.displayWords
        Basic.ToolTip.delay: 500
        // Where the desktop gives the key, it is changed in the desktop's own shortcut settings.
        onClicked: row.recorder.desktopChoosesKey ? row.recorder.openDesktopSettings() : row.recorder.toggleRecording()

        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: button.font
            color: row.recorder.isRecording ? Theme.accent : Theme.textPrimary
        }
    }
    }
    Text {
        Layout.fillWidth: true
        visible: row.recorder.desktopChoosesKey
        text: qsTr("Your desktop gave Vocto this key. Change it in your desktop's shortcut settings: the button opens them.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppFont.callout
        color: Theme.textSecondary
    }
    Text {
        Layout.fillWidth: true
        visible: text !== ""
        text: row.recorder.warning
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppFont.callout
        color: Theme.semanticWarning
    }
}
