import QtQuick
import QtQuick.Layouts
import Vocto.UI

// A titled group of settings rows on a card.
ColumnLayout {
    id: section

    property string title: ""
    default property alias rows: rowColumn.data

    spacing: 6

    Text {
        visible: section.title !== ""
        text: section.title
        textFormat: Text.PlainText
        font: AppFont.headline
        color: Theme.textPrimary
        Accessible.role: Accessible.Heading
    }
    Card {
        Layout.fillWidth: true

        ColumnLayout {
            id: rowColumn
            width: parent.width
            spacing: 10
        }
    }
}
