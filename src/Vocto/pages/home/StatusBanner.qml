import QtQuick
import QtQuick.Layouts
import Vocto.UI

// What the engine is doing, or what went wrong.
Rectangle {
    id: banner

    required property string text
    required property bool isError
    readonly property color statusColor: isError ? Theme.semanticError : Theme.accent

    implicitHeight: row.implicitHeight + 24
    radius: 8
    color: Qt.alpha(statusColor, 0.1)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        Rectangle {
            implicitWidth: 8
            implicitHeight: 8
            radius: 4
            color: banner.statusColor
        }
        Text {
            Layout.fillWidth: true
            text: banner.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppFont.body
            color: Theme.textPrimary
        }
    }
}
