pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// How to dictate, and the tone the text is written in.
Rectangle {
    id: card

    required property HomeModel model
    readonly property ToneCatalog tones: model.toneCatalog

    implicitHeight: content.implicitHeight + 48
    radius: 16
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.accent }
        GradientStop { position: 1; color: Qt.alpha(Theme.accent, 0.8) }
    }
    Component.onCompleted: card.tones.reload()

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        ColumnLayout {
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: card.model.isShortcutTaken ? qsTr("Choose another hotkey to dictate")
                                                 : qsTr("Hold %1 to dictate").arg(card.model.keyText)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppFont.title
                color: Theme.onAccent
                Accessible.role: Accessible.Heading
                Accessible.name: card.model.isShortcutTaken ? text : qsTr("Hold %1 to dictate").arg(card.model.keyWords)
                // The symbols are another keyboard's: the tooltip names the keys as they are labelled here.
                Basic.ToolTip.visible: titleHover.hovered
                Basic.ToolTip.text: card.model.keyWords
                Basic.ToolTip.delay: 500

                HoverHandler { id: titleHover }
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Press and hold to dictate in any app. Vocto will transcribe, format, and paste for you.")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppFont.title2
                color: Qt.alpha(Theme.onAccent, 0.85)
            }
        }

        Rectangle {
            implicitWidth: toneRow.implicitWidth + 20
            implicitHeight: toneRow.implicitHeight + 12
            radius: 8
            // A shade that keeps the chip's words as readable as the card's: darker under white, lighter under ink.
            color: Theme.dark ? Qt.alpha("white", 0.15) : Qt.alpha("black", 0.12)

            RowLayout {
                id: toneRow
                anchors.centerIn: parent
                spacing: 8
                Text {
                    text: qsTr("Tone:")
                    textFormat: Text.PlainText
                    font: AppFont.body
                    color: Qt.alpha(Theme.onAccent, 0.85)
                }
                Basic.ComboBox {
                    id: picker
                    visible: card.tones.toneIDs.length > 0
                    model: card.tones.toneNames
                    currentIndex: card.tones.currentToneIndex
                    onActivated: (index) => card.tones.currentToneID = card.tones.toneIDs[index]
                    font: AppFont.bodyMedium
                    implicitWidth: 160
                    Accessible.name: qsTr("Tone")
                    delegate: ChoiceDelegate { owner: picker }
                    popup: ChoiceList { owner: picker }
                    contentItem: Text {
                        leftPadding: 8
                        rightPadding: 24
                        text: picker.displayText
                        textFormat: Text.PlainText
                        font: picker.font
                        color: Theme.onAccent
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    indicator: Icon {
                        x: picker.width - width - 8
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "chevron.up.chevron.down"
                        color: Theme.onAccent
                        size: 10
                    }
                    background: Rectangle {
                        implicitHeight: 28
                        radius: 6
                        color: picker.hovered ? Qt.alpha("white", 0.12) : "transparent"
                        FocusRing { target: picker; radius_: 6; ink: Theme.onAccent }
                    }
                }
                Text {
                    visible: card.tones.toneIDs.length === 0
                    text: card.model.toneFallback
                    textFormat: Text.PlainText
                    font: AppFont.body
                    color: Qt.alpha(Theme.onAccent, 0.85)
                }
            }
        }
    }
}
