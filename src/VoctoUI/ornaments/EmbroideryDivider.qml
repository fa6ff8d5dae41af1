import QtQuick
import Vocto.UI

// The shared divider: a thin rule either side of a stitched band.
Item {
    id: divider

    property bool compact: false

    implicitWidth: 320
    implicitHeight: pattern.implicitHeight + (compact ? 8 : 16)
    Accessible.ignored: true

    Rectangle {
        anchors.left: parent.left
        anchors.right: pattern.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        color: Theme.border
    }
    EmbroideryPattern {
        id: pattern
        compact: divider.compact
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.6, implicitWidth)
        height: implicitHeight
        thread: Theme.textSecondary
        accentThread: Theme.accent
    }
    Rectangle {
        anchors.left: pattern.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 1
        color: Theme.border
    }
}
