import QtQuick
import QtQuick.Layouts
import Vocto.UI

// One entry: a hint's word, or the ways a rule's word may be heard with what takes their place; and its two actions.
Item {
    id: row

    required property int index
    required property string text
    required property list<string> variants
    required property string replacement
    required property bool isRule
    property bool current: false

    signal edit(int row)
    signal remove(int row)

    implicitHeight: 56
    Accessible.role: Accessible.ListItem
    Accessible.name: row.isRule ? qsTr("%1, replaced with %2").arg(row.variants.join(", ")).arg(row.replacement)
                                : row.text

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        radius: 8
        color: row.current ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.10)
                           : hover.hovered ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.05)
                                           : "transparent"
        border.width: row.current && row.ListView.view.activeFocus ? 2 : 0
        border.color: Theme.focus
    }
    HoverHandler { id: hover }
    TapHandler {
        onTapped: row.ListView.view.currentIndex = row.index
        onDoubleTapped: row.edit(row.index)
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 32
        anchors.rightMargin: 28
        spacing: 10

        Text {
            Layout.fillWidth: !row.isRule
            Layout.maximumWidth: row.isRule ? (parent.width - 150) / 2 : -1
            text: row.isRule ? row.variants.join(", ") : row.text
            textFormat: Text.PlainText
            font: AppFont.bodyMedium
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Icon {
            visible: row.isRule
            symbol: "arrow.right"
            size: 14
            color: Theme.textSecondary
        }
        Text {
            visible: row.isRule
            Layout.fillWidth: true
            // An empty replacement takes the words out of the text.
            text: row.replacement !== "" ? row.replacement : qsTr("(removed)")
            textFormat: Text.PlainText
            font: row.replacement !== "" ? AppFont.body : AppFont.callout
            color: row.replacement !== "" ? Theme.accent : Theme.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Rectangle {
            implicitWidth: kind.implicitWidth + 16
            implicitHeight: kind.implicitHeight + 6
            radius: height / 2
            color: row.isRule ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.15) : Theme.surface
            Text {
                id: kind
                anchors.centerIn: parent
                text: row.isRule ? qsTr("Rule") : qsTr("Hint")
                textFormat: Text.PlainText
                font: AppFont.caption
                color: row.isRule ? Theme.accent : Theme.textSecondary
            }
        }
        VoctoButton {
            objectName: "editEntry"
            role: VoctoButton.Role.Plain
            symbol: "pencil"
            // The list takes the keyboard: Return edits the current row and Delete removes it.
            focusPolicy: Qt.NoFocus
            Accessible.name: qsTr("Edit %1").arg(row.text)
            onClicked: row.edit(row.index)
        }
        VoctoButton {
            objectName: "deleteEntry"
            role: VoctoButton.Role.Plain
            symbol: "trash"
            focusPolicy: Qt.NoFocus
            Accessible.name: qsTr("Delete %1").arg(row.text)
            onClicked: row.remove(row.index)
        }
    }
}
