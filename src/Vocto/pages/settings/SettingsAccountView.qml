import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The Account tab: who is signed in, with the name editor; the devices of the account; the way to delete it; and
// the version along the bottom.
Item {
    id: tab

    required property SettingsAccountModel model

    Component.onCompleted: model.open()
    Component.onDestruction: model.close()

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Basic.ScrollView {
        id: scroll
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: footer.top
        contentWidth: availableWidth

        ColumnLayout {
            width: scroll.availableWidth
            spacing: 16

            SettingsSection {
                Layout.fillWidth: true
                Layout.margins: 24
                Layout.bottomMargin: 0
                title: qsTr("Profile")

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    Layout.bottomMargin: 2
                    spacing: 12
                    Icon {
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        symbol: tab.model.providerSymbol
                        size: 24
                        color: Theme.textSecondary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "accountName"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: tab.model.displayName
                            textFormat: Text.PlainText
                            font: AppFont.sized(AppFont.body.pixelSize, Font.Bold)
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "accountEmail"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: tab.model.email
                            textFormat: Text.PlainText
                            font: AppFont.body
                            color: Theme.textPrimary
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "accountProvider"
                            visible: text !== ""
                            text: tab.model.accountLine
                            textFormat: Text.PlainText
                            font: AppFont.caption
                            color: Theme.textSecondary
                        }
                    }
                    VoctoButton {
                        objectName: "editAccountName"
                        text: qsTr("Edit")
                        font: AppFont.caption
                        Accessible.name: qsTr("Edit name")
                        onClicked: editName.open()
                    }
                }
            }
            DevicesSection {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                devices: tab.model.devices
                loading: tab.model.devicesLoading
                failed: tab.model.devicesFailed
                onRevoke: (deviceID) => tab.model.revoke(deviceID)
            }
            Card {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.bottomMargin: 24
                padding: 4

                Basic.ItemDelegate {
                    id: deleteAccount
                    objectName: "deleteAccount"
                    width: parent.width
                    focusPolicy: Qt.StrongFocus
                    text: qsTr("Delete account")
                    Accessible.name: text
                    onClicked: tab.model.openDeleteAccountPage()
                    contentItem: RowLayout {
                        Text {
                            Layout.fillWidth: true
                            text: deleteAccount.text
                            textFormat: Text.PlainText
                            font: AppFont.body
                            color: Theme.semanticError
                        }
                        Icon { symbol: "arrow.up.right.square"; color: Theme.textSecondary }
                    }
                    background: Rectangle {
                        radius: 8
                        color: deleteAccount.hovered ? Theme.surface : "transparent"
                        FocusRing { target: deleteAccount; radius_: 8 }
                    }
                }
            }
        }
    }
    Text {
        id: footer
        objectName: "versionFooter"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        horizontalAlignment: Text.AlignHCenter
        text: tab.model.versionText
        textFormat: Text.PlainText
        font: AppFont.caption
        color: Theme.textSecondary
    }

    EditNameView {
        id: editName
        parent: T.Overlay.overlay
        model: tab.model.editor
    }

    Connections {
        target: tab.model
        function onRevokeErrorMessageChanged() {
            if (tab.model.revokeErrorMessage !== "")
                revokeFailure.open()
        }
    }
    Basic.Popup {
        id: revokeFailure
        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: 360
        modal: true
        T.Overlay.modal: Rectangle { color: Theme.dim }
        focus: true
        padding: 24
        closePolicy: Basic.Popup.CloseOnEscape
        onClosed: tab.model.clearRevokeError()
        onOpened: okButton.forceActiveFocus()
        background: Rectangle {
            color: Theme.cardBackground
            radius: 12
            border.color: Theme.border
        }
        ColumnLayout {
            objectName: "revokeFailure"
            width: revokeFailure.availableWidth
            spacing: 12
            Text {
                text: qsTr("Failed to revoke device")
                textFormat: Text.PlainText
                font: AppFont.headline
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "revokeFailureMessage"
                Layout.fillWidth: true
                text: tab.model.revokeErrorMessage
                textFormat: Text.PlainText
                font: AppFont.body
                color: Theme.textSecondary
                wrapMode: Text.Wrap
                maximumLineCount: 8
                elide: Text.ElideRight
            }
            VoctoButton {
                id: okButton
                objectName: "revokeFailureOK"
                Layout.alignment: Qt.AlignRight
                text: qsTr("OK")
                onClicked: revokeFailure.close()
            }
        }
    }
}
