import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// Who is signed in, with the name edited in place, the way to the settings and the sign-out.
Basic.ScrollView {
    id: page

    required property ProfileModel model

    contentWidth: availableWidth
    background: Rectangle { color: Theme.background }
    Component.onCompleted: model.reset()

    // The editor closes under the focus: the pencil that opened it takes the focus back.
    function refocus() {
        const focused = page.Window.activeFocusItem
        if (!page.model.isEditingName && (!focused || !focused.visible))
            editName.forceActiveFocus(Qt.TabFocusReason)
    }
    Connections {
        target: page.model
        function onIsEditingNameChanged() { Qt.callLater(page.refocus) }
    }

    ColumnLayout {
        x: 32
        y: 32
        width: Math.min(page.availableWidth - 64, 560)
        spacing: 24

        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            visible: !page.model.isEditingName

            Rectangle {
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                Layout.alignment: Qt.AlignVCenter
                radius: 32
                color: Qt.alpha(Theme.accent, 0.15)
                Accessible.ignored: true
                Text {
                    anchors.centerIn: parent
                    visible: page.model.initial !== ""
                    text: page.model.initial
                    textFormat: Text.PlainText
                    font: AppFont.sized(26, Font.DemiBold)
                    color: Theme.accent
                }
                Icon {
                    anchors.centerIn: parent
                    visible: page.model.initial === ""
                    symbol: "person.fill"
                    size: 26
                    color: Theme.accent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                Layout.alignment: Qt.AlignVCenter
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        objectName: "profileTitle"
                        // As wide as the name, and no wider than what the pencil leaves of the row.
                        Layout.fillWidth: true
                        Layout.preferredWidth: 0
                        Layout.maximumWidth: implicitWidth
                        text: page.model.title
                        textFormat: Text.PlainText
                        font: AppFont.sized(AppFont.title2.pixelSize, Font.Bold)
                        color: Theme.textPrimary
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    VoctoButton {
                        id: editName
                        objectName: "editName"
                        Layout.preferredHeight: 28
                        Layout.alignment: Qt.AlignVCenter
                        role: VoctoButton.Role.Plain
                        symbol: "pencil.circle"
                        Accessible.name: qsTr("Edit name")
                        // Quiet beside the name, as a secondary action.
                        contentItem: Item {
                            implicitWidth: 16
                            implicitHeight: 16
                            Icon {
                                anchors.centerIn: parent
                                symbol: editName.symbol
                                color: Theme.textSecondary
                            }
                        }
                        onClicked: {
                            page.model.beginEditingName()
                            nameEditor.focusFirst()
                        }
                    }
                }
                Text {
                    objectName: "profileEmail"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    visible: page.model.emailLine !== ""
                    text: page.model.emailLine
                    textFormat: Text.PlainText
                    font: AppFont.body
                    color: Theme.textSecondary
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "profileProvider"
                    visible: page.model.providerLine !== ""
                    text: page.model.providerLine
                    textFormat: Text.PlainText
                    font: AppFont.caption
                    color: Theme.textSecondary
                }
            }
        }

        NameEditor {
            id: nameEditor
            Layout.fillWidth: true
            Layout.maximumWidth: 360
            visible: page.model.isEditingName
            model: page.model.editor
            onCancelled: page.model.cancelEditingName()
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: actions.implicitHeight
            radius: 12
            color: Theme.surface

            ColumnLayout {
                id: actions
                width: parent.width
                spacing: 0
                ProfileActionRow {
                    objectName: "openSettings"
                    Layout.fillWidth: true
                    text: qsTr("Open Settings")
                    symbol: "gear"
                    onClicked: page.model.openSettings()
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    implicitHeight: 1
                    color: Theme.border
                }
                ProfileActionRow {
                    objectName: "signOut"
                    Layout.fillWidth: true
                    text: qsTr("Sign out")
                    symbol: "rectangle.portrait.and.arrow.right"
                    destructive: true
                    onClicked: page.model.signOut()
                }
            }
        }
        Item { Layout.preferredHeight: 8 }
    }
}
