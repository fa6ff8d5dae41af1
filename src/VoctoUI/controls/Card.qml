import QtQuick
import Vocto.UI

// A raised group of related content on the page's background.
Rectangle {
    id: card

    default property alias content: inner.data
    property int padding: 16

    implicitWidth: inner.implicitWidth + 2 * padding
    implicitHeight: inner.implicitHeight + 2 * padding
    radius: 12
    color: Theme.cardBackground
    border.width: 1
    border.color: Theme.border

    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: card.padding
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
