pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The engine's state beside the shortcut that starts a dictation.
RowLayout {
    id: row

    required property MenuBarModel model
    readonly property color statusColor: model.state === "idle" ? Theme.semanticSuccess : Theme.accent

    spacing: 10
    Accessible.role: Accessible.StaticText
    Accessible.name: model.statusTitle + ", " + model.hotkeyWords

    Rectangle {
        implicitWidth: 28
        implicitHeight: 28
        radius: 14
        color: Qt.alpha(row.statusColor, 0.2)

        Rectangle {
            visible: row.model.state === "idle"
            anchors.centerIn: parent
            width: 8
            height: 8
            radius: 4
            color: row.statusColor
        }
        Row {
            anchors.centerIn: parent
            spacing: 2
            // The bars are made anew for each recording, so that they always rise from their lowest.
            Repeater {
                model: row.model.state === "recording" ? [10, 14, 10] : []
                Rectangle {
                    id: bar
                    required property int index
                    required property int modelData
                    anchors.verticalCenter: parent.verticalCenter
                    width: 2.5
                    implicitHeight: 4
                    radius: 1
                    color: row.statusColor
                    // Each bar starts a little after the one before it, then swings on at the same pace.
                    SequentialAnimation on height {
                        PauseAnimation { duration: bar.index * 150 }
                        SequentialAnimation {
                            loops: Animation.Infinite
                            NumberAnimation { from: 4; to: bar.modelData; duration: 500; easing.type: Easing.InOutQuad }
                            NumberAnimation { from: bar.modelData; to: 4; duration: 500; easing.type: Easing.InOutQuad }
                        }
                    }
                }
            }
        }
        Basic.BusyIndicator {
            visible: row.model.state === "processing"
            running: visible
            anchors.centerIn: parent
            width: 20
            height: 20
            palette.dark: row.statusColor
        }
    }
    ColumnLayout {
        spacing: 1
        Layout.fillWidth: true
        Text {
            text: row.model.statusTitle
            textFormat: Text.PlainText
            font: AppFont.bodyMedium
            color: Theme.textPrimary
        }
        Text {
            text: row.model.hotkeyText
            textFormat: Text.PlainText
            font: AppFont.caption
            color: Theme.textSecondary
            // The symbols are another keyboard's: the tooltip names the keys as they are labelled here.
            Basic.ToolTip.visible: hotkeyHover.hovered
            Basic.ToolTip.text: row.model.hotkeyWords
            Basic.ToolTip.delay: 500

            HoverHandler { id: hotkeyHover }
        }
    }
}
