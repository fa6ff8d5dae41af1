pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The tray's popup: what the engine is doing, the tone and the translation target, and the three commands.
Window {
    id: popup

    required property MenuBarModel model

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    title: qsTr("Vocto")
    width: 260
    height: panel.implicitHeight + 8
    color: Theme.cardBackground

    // It closes as a menu does, once the user is elsewhere.
    onActiveChanged: if (!active && !toneMenu.opened && !translateMenu.opened) close()
    Component.onCompleted: popup.model.toneCatalog.reload()

    Shortcut { sequence: "Ctrl+O"; onActivated: popup.model.openMainWindow() }
    Shortcut { sequence: "Ctrl+Q"; onActivated: popup.model.quit() }
    Shortcut { sequence: "Esc"; onActivated: popup.close() }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Theme.border
        border.width: 1
    }

    ColumnLayout {
        id: panel
        x: 0
        y: 4
        width: popup.width
        spacing: 0

        StatusRow {
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            model: popup.model
        }
        PanelDivider {}
        ChoiceRow {
            Layout.fillWidth: true
            symbol: "text.bubble"
            title: qsTr("Tone")
            chip: popup.model.toneChip
            enabled: popup.model.toneCatalog.toneIDs.length > 0
            onOpenMenu: (chipItem) => toneMenu.popup(chipItem, 0, chipItem.height)
        }
        PanelDivider {}
        ChoiceRow {
            Layout.fillWidth: true
            symbol: "globe"
            title: qsTr("Translate")
            chip: popup.model.translateChip
            onOpenMenu: (chipItem) => translateMenu.popup(chipItem, 0, chipItem.height)
        }
        PanelDivider {}
        CommandRow {
            Layout.fillWidth: true
            symbol: "macwindow"
            text: qsTr("Open Vocto")
            hint: qsTr("Ctrl+O")
            onClicked: popup.model.openMainWindow()
        }
        CommandRow {
            Layout.fillWidth: true
            symbol: "arrow.down.circle"
            text: qsTr("Check for Updates...")
            onClicked: popup.model.checkForUpdates()
        }
        CommandRow {
            Layout.fillWidth: true
            symbol: "power"
            text: qsTr("Quit")
            hint: qsTr("Ctrl+Q")
            onClicked: popup.model.quit()
        }
    }

    ChoiceMenu {
        id: toneMenu
        Repeater {
            model: popup.model.toneCatalog.toneIDs
            ChoiceMenuItem {
                required property int index
                required property string modelData
                text: popup.model.toneCatalog.toneNames[index]
                checked: modelData === popup.model.toneCatalog.currentToneID
                onTriggered: popup.model.chooseTone(modelData)
            }
        }
    }

    ChoiceMenu {
        id: translateMenu
        ChoiceMenuItem {
            text: qsTr("Off")
            checked: !popup.model.translateEnabled
            onTriggered: popup.model.turnTranslationOff()
        }
        Basic.MenuSeparator {}
        Repeater {
            model: popup.model.targetLanguages
            ChoiceMenuItem {
                required property int index
                required property string modelData
                text: modelData
                checked: index === popup.model.targetIndex
                onTriggered: popup.model.translateInto(index)
            }
        }
    }
}
