import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// The open list of a drop-down, in the window's colours, and as wide as its longest entry, which a narrow box would
// cut. It opens below its box, or above it where the window leaves more room there, and is never taller than the
// room it has: what does not fit scrolls.
Basic.Popup {
    id: list

    required property Basic.ComboBox owner
    /// How far the list keeps from the window's edges.
    readonly property real edge: 8
    /// The box's top in the window, read as the list opens.
    property real ownerTop: 0
    readonly property real wanted: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320)
    readonly property real below: (owner.Window.window ? owner.Window.height : 0) - ownerTop - owner.height - 2 - edge
    readonly property real above: ownerTop - 2 - edge
    readonly property bool downward: wanted <= below || below >= above

    function widest() {
        let width = 0
        const entries = list.owner.model
        // The chosen entry is drawn in the bolder weight, which takes more room.
        for (let index = 0; index < entries.length; ++index)
            width = Math.max(width, metrics.advanceWidth(entries[index]), chosenMetrics.advanceWidth(entries[index]))
        return width
    }

    y: downward ? owner.height + 2 : -height - 2
    height: Math.max(0, Math.min(wanted, downward ? below : above))
    padding: 4
    onAboutToShow: {
        ownerTop = owner.mapToItem(null, 0, 0).y
        width = Math.max(owner.width, widest() + 32 + leftPadding + rightPadding)
    }

    FontMetrics {
        id: metrics
        font: list.owner.font
    }
    FontMetrics {
        id: chosenMetrics
        font: Qt.font({family: list.owner.font.family, pixelSize: list.owner.font.pixelSize, weight: Font.DemiBold})
    }
    contentItem: ListView {
        clip: true
        implicitHeight: contentHeight
        model: list.visible ? list.owner.delegateModel : null
        currentIndex: list.owner.highlightedIndex
        boundsBehavior: Flickable.StopAtBounds
        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {}
    }
    background: Rectangle {
        color: Theme.cardBackground
        border.color: Theme.border
        radius: 8
    }
}
