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

    // A layout that holds the view lets it fill its width, however narrow its lines are.
    Layout.maximumWidth: Number.POSITIVE_INFINITY
    spacing: 8

    Text {
        // As wide as the view allows, up to a comfortable line, and in its middle. A width bound to the view's own
        // would be the most that the view may have in a layout, which then gave it none, and the text hung out of its
        // left edge.
        Layout.fillWidth: true
        Layout.maximumWidth: 420
        Layout.alignment: Qt.AlignHCenter
        text: view.title
        textFormat: Text.PlainText
        font: AppFont.headline
        color: Theme.textPrimary
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    Text {
        Layout.fillWidth: true
        Layout.maximumWidth: 420
        Layout.alignment: Qt.AlignHCenter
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
