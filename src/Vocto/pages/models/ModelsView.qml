import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// Everything that can be downloaded for work on this machine, by what it is for, and the disk the downloaded models
// take. The rows carry every action; the page follows the model store by itself.
Rectangle {
    id: page

    required property ModelsModel model

    color: Theme.background
    Component.onCompleted: model.appear()

    // A control reached with Tab scrolls into view.
    function reveal(item) {
        let inside = item
        while (inside && inside !== column)
            inside = inside.parent
        if (!inside)
            return
        const flick = scroll.contentItem
        // With room for the card around it.
        const top = item.mapToItem(flick.contentItem, 0, 0).y - 24
        const bottom = top + item.height + 48
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top)
        else if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height, bottom - flick.height)
    }
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() { page.reveal(page.Window.activeFocusItem) }
    }

    Basic.ScrollView {
        id: scroll
        objectName: "modelsScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: column.implicitHeight + 64

        ColumnLayout {
            id: column
            x: 32
            y: 32
            // Wide windows get no wider rows: the actions stay near the names they act on.
            width: Math.min(scroll.availableWidth - 64, 760)
            spacing: 24

            Text {
                text: qsTranslate("SidebarItem", "Models")
                textFormat: Text.PlainText
                font: AppFont.title
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            ModelSection {
                Layout.fillWidth: true
                title: qsTr("Speech Recognition")
                rows: page.model.speechRows
                loading: page.model.speechRowCount === 0
            }
            ModelSection {
                Layout.fillWidth: true
                title: qsTr("Text Cleanup")
                rows: page.model.cleanupRows
            }
            ModelSection {
                Layout.fillWidth: true
                title: qsTr("Spell Dictionaries")
                rows: page.model.dictionaryRows
            }
            Text {
                objectName: "storageUsed"
                Layout.fillWidth: true
                text: page.model.storageUsedText
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.textSecondary
                horizontalAlignment: Text.AlignRight
            }
        }
    }
}
