import QtQuick
import QtQuick.Layouts
import Vocto.UI

// A card of the dashboard: a symbol and a title over its content.
Card {
    id: card

    required property string title
    property string symbol: ""
    property string detail: ""
    default property alias body: column.data

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Icon {
                visible: card.symbol !== ""
                symbol: card.symbol
                color: Theme.accent
            }
            Text {
                Layout.fillWidth: true
                text: card.title
                textFormat: Text.PlainText
                font: AppFont.headline
                color: Theme.textPrimary
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            Text {
                visible: card.detail !== ""
                text: card.detail
                textFormat: Text.PlainText
                font: AppFont.callout
                color: Theme.textSecondary
            }
        }
    }
}
