import QtQuick
import QtQuick.Layouts
import Vocto.UI

// A running figure of the home page.
Rectangle {
    id: badge

    required property string icon
    required property string value
    required property string label

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 16
    radius: 10
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.surfaceTintedStart }
        GradientStop { position: 1; color: Theme.surfaceTintedEnd }
    }
    border.color: Qt.alpha(Theme.accent, 0.12)
    scale: hover.hovered ? 1.02 : 1.0
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    Accessible.role: Accessible.StaticText
    Accessible.name: value + " " + label

    HoverHandler { id: hover }

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon { symbol: badge.icon; color: Theme.textSecondary; size: 14 }
        Text {
            text: badge.value
            textFormat: Text.PlainText
            font: AppFont.bodyMedium
            color: Theme.accent
        }
        Text {
            text: badge.label
            textFormat: Text.PlainText
            font: AppFont.body
            color: Theme.textSecondary
        }
    }
}
