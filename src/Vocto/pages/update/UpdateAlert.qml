import QtQuick
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// "Update Available", over the window's content while the service's announcement is new.
Rectangle {
    id: shade

    required property UpdateAlertModel model

    anchors.fill: parent
    visible: model.isShown
    color: Qt.alpha("black", 0.35)
    z: 200

    MouseArea { anchors.fill: parent }
    Keys.onEscapePressed: shade.model.later()

    Rectangle {
        anchors.centerIn: parent
        width: 380
        height: content.implicitHeight + 48
        radius: 12
        color: Theme.cardBackground
        border.color: Theme.border
        Accessible.role: Accessible.Dialog
        Accessible.name: qsTr("Update Available")

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 24
            spacing: 12
            Text {
                text: qsTr("Update Available")
                textFormat: Text.PlainText
                font: AppFont.headline
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.fillWidth: true
                text: shade.model.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppFont.body
                color: Theme.textSecondary
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 8
                VoctoButton {
                    text: qsTr("Update Now")
                    role: VoctoButton.Role.Primary
                    onClicked: shade.model.updateNow()
                }
                VoctoButton {
                    text: qsTr("Later")
                    focus: shade.visible
                    onClicked: shade.model.later()
                }
            }
        }
    }
}
