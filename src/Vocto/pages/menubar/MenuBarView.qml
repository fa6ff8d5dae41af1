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

    /// Set where the popup opens above its icon, as it does over a bottom panel: an open list then makes room above
    /// the rows, which stay where they are, instead of below them.
    property bool growsUpward: false
    /// The height that an open list adds, so that it shows whole inside the popup.
    property real listRoom: 0

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    title: qsTr("Vocto")
    width: 260
    height: panel.implicitHeight + 8 + listRoom
    color: Theme.cardBackground

    // Opens the chip's list below it, or above it in a popup that grows upward, after making room for the list; the
    // list ends where the chip ends.
    function openList(menu: ChoiceMenu, chip: Item) {
        const rowsHeight = panel.implicitHeight + 8;
        const chipTop = chip.mapToItem(panel, 0, 0).y + 4;
        const room = popup.growsUpward ? Math.max(0, menu.implicitHeight + 4 - chipTop)
                                       : Math.max(0, chipTop + chip.height + menu.implicitHeight + 4 - rowsHeight);
        // The window's far edge stays where it is: a popup that grows upward moves up by what it grows.
        if (popup.growsUpward)
            popup.y -= room - popup.listRoom;
        popup.listRoom = room;
        menu.popup(chip, chip.width - menu.implicitWidth, popup.growsUpward ? -menu.implicitHeight : chip.height);
    }
    function closeList() {
        if (popup.growsUpward)
            popup.y += popup.listRoom;
        popup.listRoom = 0;
    }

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
        y: 4 + (popup.growsUpward ? popup.listRoom : 0)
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
            onOpenMenu: (chipItem) => popup.openList(toneMenu, chipItem)
        }
        PanelDivider {}
        ChoiceRow {
            Layout.fillWidth: true
            symbol: "globe"
            title: qsTr("Translate")
            chip: popup.model.translateChip
            onOpenMenu: (chipItem) => popup.openList(translateMenu, chipItem)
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
        longest: popup.Screen.desktopAvailableHeight - panel.implicitHeight - 24
        onClosed: popup.closeList()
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
        longest: popup.Screen.desktopAvailableHeight - panel.implicitHeight - 24
        onClosed: popup.closeList()
        ChoiceMenuItem {
            text: qsTr("Off")
            checked: !popup.model.translateEnabled
            onTriggered: popup.model.turnTranslationOff()
        }
        Basic.MenuSeparator {
            contentItem: Rectangle {
                implicitHeight: 1
                color: Theme.border
            }
        }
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
