pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The input to record from: the system's default, or one of the microphones that the desktop offered when the page
// came on screen.
Rectangle {
    id: page

    required property MicrophoneModel model

    color: Theme.background
    Component.onCompleted: page.model.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            Layout.topMargin: 32
            Layout.bottomMargin: 16
            spacing: 8
            Text {
                text: qsTr("Microphone")
                textFormat: Text.PlainText
                font: AppFont.title
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Choose which microphone to use for recording.")
                textFormat: Text.PlainText
                font: AppFont.body
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.border
        }

        Basic.ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            // The cards stand in the same column as every other page's.
            ColumnLayout {
                width: scroll.availableWidth
                spacing: 4

                Card {
                    Layout.fillWidth: true
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    Layout.topMargin: 20
                    padding: 6
                    MicrophoneRow {
                        objectName: "systemDefault"
                        width: parent.width
                        symbol: "waveform"
                        name: qsTr("System Default")
                        subtitle: qsTr("Automatically use the active input device")
                        isSelected: page.model.systemDefaultSelected
                        onClicked: page.model.chooseSystemDefault()
                    }
                }

                Text {
                    objectName: "devicesHeader"
                    Layout.leftMargin: 32
                    Layout.topMargin: 16
                    visible: page.model.count > 0
                    text: qsTr("Available Devices")
                    textFormat: Text.PlainText
                    font: AppFont.bodyMedium
                    color: Theme.textSecondary
                    Accessible.role: Accessible.Heading
                }
                Card {
                    Layout.fillWidth: true
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    visible: page.model.count > 0
                    padding: 6
                    Column {
                        width: parent.width
                        Repeater {
                            model: page.model
                            MicrophoneRow {
                                required property int index
                                objectName: "device"
                                width: parent.width
                                onClicked: page.model.chooseDevice(index)
                            }
                        }
                    }
                }

                RowLayout {
                    objectName: "devicesLoading"
                    Layout.leftMargin: 32
                    Layout.topMargin: 16
                    visible: page.model.isLoading
                    spacing: 8
                    Basic.BusyIndicator {
                        implicitWidth: 20
                        implicitHeight: 20
                        running: parent.visible
                    }
                    Text {
                        text: qsTr("Looking for microphones…")
                        textFormat: Text.PlainText
                        font: AppFont.callout
                        color: Theme.textSecondary
                    }
                }
                Text {
                    objectName: "devicesFailure"
                    Layout.fillWidth: true
                    Layout.leftMargin: 32
                    Layout.rightMargin: 32
                    Layout.topMargin: 16
                    visible: page.model.failure !== ""
                    text: qsTr("The microphones could not be listed: %1").arg(page.model.failure)
                    textFormat: Text.PlainText
                    font: AppFont.callout
                    color: Theme.semanticError
                    wrapMode: Text.Wrap
                }
                Item { implicitHeight: 24 }
            }
        }
    }
}
