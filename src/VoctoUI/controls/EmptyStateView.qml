import QtQuick
import QtQuick.Layouts
import Vocto.UI

// What a list shows while it has nothing to show. The button appears only when it has a title and a handler.
ColumnLayout {
    id: view

    required property string title
    required property string description
    property string actionTitle: ""
    property bool hasAction: false
    signal action()

    spacing: 8

    Text {
        Layout.alignment: Qt.AlignHCenter
        // As wide as the view allows, up to a comfortable line, and in its middle: a layout sets a filling item at
        // its left edge, whatever its alignment.
        Layout.preferredWidth: Math.min(view.width, 420)
        text: view.title
        textFormat: Text.PlainText
        font: AppFont.headline
        color: Theme.textPrimary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        // As wide as the view allows, up to a comfortable line, and in its middle: a layout sets a filling item at
        // its left edge, whatever its alignment.
        Layout.preferredWidth: Math.min(view.width, 420)
        text: view.description
        textFormat: Text.PlainText
        font: AppFont.body
        color: Theme.textSecondary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    VoctoButton {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        visible: view.actionTitle !== "" && view.hasAction
        text: view.actionTitle
        role: VoctoButton.Role.Primary
        onClicked: view.action()
    }
}
