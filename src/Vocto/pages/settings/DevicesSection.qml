pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The devices signed in to the account, headed "Devices". Each device but the current one can be revoked, after a
// question.
ColumnLayout {
    id: section

    required property DevicesModel devices
    required property bool loading
    required property bool failed
    signal revoke(string deviceID)

    spacing: 6

    Text {
        text: qsTr("Devices")
        textFormat: Text.PlainText
        font: AppFont.headline
        color: Theme.textPrimary
        Accessible.role: Accessible.Heading
    }
    Card {
        Layout.fillWidth: true

        ColumnLayout {
            width: parent.width
            spacing: 10

            Text {
                objectName: "devicesPlaceholder"
                visible: section.devices.count === 0
                text: section.loading ? qsTr("Loading devices…")
                    : section.failed ? qsTr("The devices could not be loaded.") : qsTr("No devices")
                textFormat: Text.PlainText
                font: AppFont.body
                color: Theme.textSecondary
            }
            Repeater {
                model: section.devices
                RowLayout {
                    id: row
                    required property string platform
                    required property string deviceID
                    required property string lastSeen
                    required property bool isCurrent
                    Layout.fillWidth: true
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: row.isCurrent ? qsTr("%1 (this device)").arg(row.platform) : row.platform
                            textFormat: Text.PlainText
                            font: AppFont.bodyMedium
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("Last seen %1").arg(row.lastSeen)
                            textFormat: Text.PlainText
                            font: AppFont.caption
                            color: Theme.textSecondary
                            elide: Text.ElideRight
                        }
                        Text {
                            Layout.fillWidth: true
                            text: row.deviceID
                            textFormat: Text.PlainText
                            font: AppFont.caption
                            color: Theme.textSecondary
                            elide: Text.ElideMiddle
                        }
                    }
                    VoctoButton {
                        objectName: "revoke_" + row.deviceID
                        visible: !row.isCurrent
                        text: qsTr("Revoke")
                        role: VoctoButton.Role.Destructive
                        Accessible.name: qsTr("Revoke %1").arg(row.platform)
                        onClicked: question.ask(row.deviceID)
                    }
                }
            }
        }
    }

    Basic.Popup {
        id: question
        // The device asked about, by its identifier: the rows move when an earlier revoke ends meanwhile.
        property string deviceID: ""
        function ask(deviceID) {
            question.deviceID = deviceID
            open()
        }

        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: 340
        modal: true
        T.Overlay.modal: Rectangle { color: Theme.dim }
        focus: true
        padding: 24
        closePolicy: Basic.Popup.CloseOnEscape
        onOpened: keep.forceActiveFocus()
        background: Rectangle {
            color: Theme.cardBackground
            radius: 12
            border.color: Theme.border
        }

        ColumnLayout {
            objectName: "revokeQuestion"
            width: question.availableWidth
            spacing: 16
            Text {
                text: qsTr("Revoke device?")
                textFormat: Text.PlainText
                font: AppFont.headline
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("The device is signed out of your account.")
                textFormat: Text.PlainText
                font: AppFont.body
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                VoctoButton {
                    id: keep
                    objectName: "cancelRevoke"
                    text: qsTr("Cancel")
                    onClicked: question.close()
                }
                VoctoButton {
                    objectName: "confirmRevoke"
                    text: qsTr("Revoke")
                    role: VoctoButton.Role.Destructive
                    onClicked: {
                        question.close()
                        section.revoke(question.deviceID)
                    }
                }
            }
        }
    }
}
