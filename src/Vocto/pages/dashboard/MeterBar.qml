import QtQuick
import Vocto.UI

// How far along something is: a rounded track, filled to `progress` (0 to 1).
Rectangle {
    id: bar

    property real progress: 0
    property string accessibleName: ""

    implicitHeight: 8
    radius: height / 2
    color: Qt.alpha(Theme.accent, 0.15)
    Accessible.role: Accessible.ProgressBar
    Accessible.name: accessibleName

    Rectangle {
        width: Math.max(bar.height, bar.width * Math.min(Math.max(bar.progress, 0), 1))
        visible: bar.progress > 0
        height: parent.height
        radius: parent.radius
        color: Theme.accent
    }
}
