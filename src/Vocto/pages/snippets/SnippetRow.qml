import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// One snippet: its name, a lock when it stays on this machine, and its content or the mask over it.
Item {
    id: row

    required property int index
    required property string name
    required property string displayContent
    required property bool localOnly

    signal toggle(int row)
    signal copy(int row)
    signal edit(int row)
    signal remove(int row)

    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Row {
            Layout.fillWidth: true
            spacing: 6
            Text {
                width: Math.min(implicitWidth, column.width - 24)
                text: row.name
                textFormat: Text.PlainText
                font: AppFont.bodyMedium
                color: Theme.textPrimary
                elide: Text.ElideRight
            }
            Icon {
                visible: row.localOnly
                symbol: "lock.fill"
                size: 12
                color: Theme.textSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Text {
            Layout.fillWidth: true
            text: row.displayContent
            textFormat: Text.PlainText
            font: AppFont.body
            color: Theme.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        implicitHeight: 1
        color: Qt.alpha(Theme.border, 0.6)
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: (mouse) => {
            if (mouse.button === Qt.RightButton)
                menu.popup()
            else
                row.toggle(row.index)
        }
    }

    Basic.Menu {
        id: menu
        objectName: "snippetMenu"
        Basic.MenuItem {
            objectName: "copySnippet"
            text: qsTr("Copy")
            onTriggered: row.copy(row.index)
        }
        Basic.MenuItem {
            objectName: "editSnippet"
            text: qsTr("Edit")
            onTriggered: row.edit(row.index)
        }
        Basic.MenuItem {
            objectName: "deleteSnippet"
            text: qsTr("Delete")
            palette.windowText: Theme.semanticError
            onTriggered: row.remove(row.index)
        }
    }
}
