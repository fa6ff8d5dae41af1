import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// One row of a drop-down list. The names in such a list may come from the service, so the row draws them as plain
// text, where the stock row would read them as markup.
Basic.ItemDelegate {
    id: row

    required property Basic.ComboBox owner
    required property int index
    required property string modelData
    // The chosen row stands out, as in the stock list.
    readonly property font chosenFont: Qt.font({family: font.family, pixelSize: font.pixelSize, weight: Font.DemiBold})

    objectName: "choice"
    // Rows of a desktop's list, so that a list of every language fits below its box in the smallest window.
    topPadding: 6
    bottomPadding: 6
    width: ListView.view ? ListView.view.width : implicitWidth
    text: modelData
    font: owner.font
    highlighted: owner.highlightedIndex === index
    hoverEnabled: owner.hoverEnabled
    Accessible.name: modelData

    contentItem: Text {
        text: row.text
        textFormat: Text.PlainText
        font: row.owner.currentIndex === row.index ? row.chosenFont : row.font
        color: Theme.textPrimary
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 6
        color: row.highlighted ? Qt.alpha(Theme.accent, 0.15) : "transparent"
    }
}
