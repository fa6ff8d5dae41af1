import QtQuick
import QtQuick.Layouts
import Vocto.UI

// One full text of a dictation under its name; it can be selected and copied, never edited.
ColumnLayout {
    id: block

    required property string label
    required property string text

    spacing: 4

    Text {
        text: block.label
        textFormat: Text.PlainText
        font: AppFont.caption
        color: Theme.textSecondary
        Accessible.role: Accessible.Heading
    }
    TextEdit {
        Layout.fillWidth: true
        text: block.text
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        persistentSelection: false
        wrapMode: TextEdit.Wrap
        font: AppFont.body
        color: Theme.textPrimary
        selectionColor: Theme.accent
        selectedTextColor: Theme.onAccent
        Accessible.name: block.label
    }
}
