import QtQuick
import QtQuick.Layouts
import Vocto.UI

// One total of the period: its figure over its name.
Rectangle {
    id: tile

    required property string label
    required property string value
    required property string symbol
    property bool loading: false

    implicitWidth: 128
    implicitHeight: column.implicitHeight + 24
    radius: 10
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.surfaceTintedStart }
        GradientStop { position: 1; color: Theme.surfaceTintedEnd }
    }
    border.color: Qt.alpha(Theme.accent, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: loading ? label : value + " " + label

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 12
        spacing: 4
        RowLayout {
            spacing: 6
            Icon { symbol: tile.symbol; color: Theme.textSecondary; size: 14 }
            Text {
                Layout.fillWidth: true
                text: tile.label
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }
        Text {
            Layout.fillWidth: true
            visible: !tile.loading
            text: tile.value
            textFormat: Text.PlainText
            font: AppFont.sized(22, Font.DemiBold)
            color: Theme.accent
            elide: Text.ElideRight
        }
        Rectangle {
            visible: tile.loading
            Layout.preferredWidth: 56
            Layout.preferredHeight: 22
            radius: 4
            color: Qt.alpha(Theme.textSecondary, 0.18)
            SequentialAnimation on opacity {
                running: tile.loading
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0.4; duration: 700; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 0.4; to: 1; duration: 700; easing.type: Easing.InOutQuad }
            }
        }
    }
}
