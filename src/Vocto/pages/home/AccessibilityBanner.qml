import QtQuick
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// Shown while the hotkey cannot be listened for: why, and the way to the shortcut's setting.
Rectangle {
    id: banner

    required property HomeModel model

    implicitHeight: content.implicitHeight + 32
    radius: 12
    color: Qt.alpha(Theme.semanticWarning, 0.1)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        RowLayout {
            spacing: 8
            Icon { symbol: "keyboard"; color: Theme.semanticWarning; size: 20 }
            Text {
                Layout.fillWidth: true
                // What is missing is the hotkey itself; the reason below says why. When the window manager or
                // another program holds the combination, that is the whole trouble. While the desktop asks, nothing
                // is wrong yet, and the key may be another than ours. The hotkey may work while pressing keys does not.
                text: banner.model.isShortcutTaken ? qsTr("%1 is taken by another program").arg(banner.model.keyText)
                    : banner.model.isDesktopAsking ? qsTr("Your desktop asks about Vocto's shortcut")
                    : banner.model.isInsertionProblem ? qsTr("Pasting into other programs")
                                                      : qsTr("Vocto cannot listen for %1").arg(banner.model.keyText)
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font: AppFont.headline
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
        }
        Text {
            Layout.fillWidth: true
            text: banner.model.accessibilityReason
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppFont.callout
            color: Theme.textSecondary
        }
        VoctoButton {
            // The desktop's dialog is where the user answers, and its settings would open a second one; the shortcut's
            // setting does nothing for the keys that Vocto presses.
            visible: !banner.model.isDesktopAsking && !banner.model.isInsertionProblem
            role: VoctoButton.Role.Primary
            symbol: "gear"
            text: qsTr("Open Settings")
            onClicked: banner.model.openShortcutSettings()
        }
    }
}
