import QtQuick
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// One snippet: its name, a lock when it stays on this machine, and its content or the mask over it.
Item {
    id: row

    required property int index
    required property string name
    required property string displayContent
    required property bool localOnly
    required property bool masked
    property bool current: false

    signal toggle(int row)
    signal copy(int row)
    signal edit(int row)
    signal remove(int row)

    implicitHeight: column.implicitHeight + 32
    Accessible.role: Accessible.ListItem
    Accessible.name: row.name
    // A masked content is not read out either.
    Accessible.description: !row.localOnly ? row.displayContent
                                           : row.masked ? qsTr("Local only, content hidden")
                                                        : qsTr("Local only: %1").arg(row.displayContent)

    function openMenu() { menu.popup(row, 32, row.height - 8) }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        radius: 8
        // Only the keyboard has a current row: for the mouse the list has no selection.
        readonly property bool focused: row.current && row.ListView.view && row.ListView.view.activeFocus
        color: focused ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.10) : "transparent"
        border.width: focused ? 2 : 0
        border.color: Theme.focus
    }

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
            row.ListView.view.currentIndex = row.index
            if (mouse.button === Qt.RightButton)
                menu.popup()
            else
                row.toggle(row.index)
        }
    }

    ChoiceMenu {
        id: menu
        objectName: "snippetMenu"
        // The keyboard goes on in the list, on the row the menu was for.
        onClosed: if (row.ListView.view) row.ListView.view.forceActiveFocus()
        ChoiceMenuItem {
            objectName: "copySnippet"
            text: qsTr("Copy")
            onTriggered: row.copy(row.index)
        }
        ChoiceMenuItem {
            objectName: "editSnippet"
            text: qsTr("Edit")
            onTriggered: row.edit(row.index)
        }
        ChoiceMenuItem {
            objectName: "deleteSnippet"
            text: qsTr("Delete")
            ink: Theme.semanticError
            onTriggered: row.remove(row.index)
        }
    }
}
