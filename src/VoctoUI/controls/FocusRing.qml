import QtQuick
import QtQuick.Templates as T
import Vocto.UI

// The keyboard focus ring of every control: drawn just outside its owner while the owner has the focus from the
// keyboard.
Rectangle {
    required property T.Control target
    property real radius_: 8
    /// The accent, or on a ground of the accent, the ink drawn on it.
    property color ink: Theme.focus

    anchors.fill: parent
    anchors.margins: -3
    radius: radius_ + 3
    color: "transparent"
    border.width: 2
    border.color: ink
    visible: target.activeFocus && target.focusReason !== Qt.MouseFocusReason
}
