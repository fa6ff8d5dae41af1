import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// The open list of a drop-down, in the window's colours, and as wide as its longest entry, which a narrow box would
// cut.
Basic.Popup {
    id: list

    required property Basic.ComboBox owner

    function widest() {
        let width = 0
        const entries = list.owner.model
        for (let index = 0; index < entries.length; ++index)
            width = Math.max(width, metrics.advanceWidth(entries[index]))
        return width
    }

    y: owner.height + 2
    padding: 4
    implicitHeight: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, 320)
    onAboutToShow: width = Math.max(owner.width, widest() + 32 + leftPadding + rightPadding)

    FontMetrics {
        id: metrics
        font: list.owner.font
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
