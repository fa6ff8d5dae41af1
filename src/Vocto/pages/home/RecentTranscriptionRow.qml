import QtQuick
import QtQuick.Layouts
import Vocto.UI

// One of the newest dictations: its time and its text.
Rectangle {
    id: row

    required property string time
    required property string text

    implicitHeight: layout.implicitHeight + 32
    radius: 8
    color: hover.hovered ? Qt.alpha(Theme.textPrimary, 0.05) : "transparent"
    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.InOutQuad } }
    Accessible.role: Accessible.StaticText
    Accessible.name: time + ", " + text

    HoverHandler { id: hover }

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        Text {
            Layout.preferredWidth: 80
            Layout.alignment: Qt.AlignTop
            horizontalAlignment: Text.AlignRight
            text: row.time
            textFormat: Text.PlainText
            font: AppFont.callout
            color: Theme.textSecondary
        }
        Text {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: row.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: fontMetrics.height + 6
            font: AppFont.body
            color: Theme.textPrimary
            FontMetrics { id: fontMetrics; font: AppFont.body }
        }
    }
}
