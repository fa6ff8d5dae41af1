import QtQuick
import Vocto.UI

// A page that shows its title only, until it has content of its own.
Rectangle {
    id: page

    required property string title

    color: Theme.background

    Text {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 32
        text: page.title
        textFormat: Text.PlainText
        font: AppFont.title
        color: Theme.textPrimary
        Accessible.role: Accessible.Heading
    }
}
