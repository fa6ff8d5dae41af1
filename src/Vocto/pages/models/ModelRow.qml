import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// One model that can be downloaded: what it is, what the last action on it failed with, and the one control that
// its state calls for: a progress bar while it downloads, activation and deletion once it is here, else "Download".
Card {
    id: card

    required property ModelRowModel row

    padding: 12

    RowLayout {
        width: parent.width
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Row {
                id: title
                Layout.fillWidth: true
                spacing: 6
                Text {
                    width: Math.min(implicitWidth, title.width - (badge.visible ? badge.width + title.spacing : 0))
                    text: card.row.name
                    textFormat: Text.PlainText
                    font: AppFont.body
                    color: Theme.textPrimary
                    elide: Text.ElideRight
                }
                Rectangle {
                    id: badge
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.row.supportsTones
                    implicitWidth: tones.implicitWidth + 12
                    implicitHeight: tones.implicitHeight + 4
                    radius: 4
                    color: Qt.alpha(Theme.accent, 0.18)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTr("Supports tones")

                    Text {
                        id: tones
                        anchors.centerIn: parent
                        text: qsTr("Tones")
                        textFormat: Text.PlainText
                        font.family: AppFont.caption.family
                        font.pixelSize: AppFont.caption.pixelSize - 1
                        font.weight: Font.DemiBold
                        color: Theme.accent
                        Accessible.ignored: true
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                visible: text !== ""
                text: card.row.details
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "rowFailure"
                Layout.fillWidth: true
                visible: text !== ""
                text: card.row.errorMessage
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.semanticError
                wrapMode: Text.Wrap
            }
        }

        VoctoProgressBar {
            objectName: "downloadProgress"
            visible: card.row.phase === "downloading"
            value: card.row.progress
            Accessible.name: qsTr("Downloading %1").arg(card.row.name)
        }
        Row {
            visible: card.row.phase === "active"
            spacing: 4
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "checkmark.circle.fill"
                color: Theme.accent
                size: 14
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Active")
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.accent
            }
        }
        VoctoButton {
            objectName: "activateModel"
            visible: card.row.phase === "downloaded" && card.row.hasActivation
            enabled: card.row.canActivate
            text: qsTr("Activate")
            Accessible.name: qsTr("Activate %1").arg(card.row.name)
            onClicked: card.row.activate()
        }
        // A disabled button takes no hover, so its holder shows why it is disabled.
        Item {
            visible: card.row.phase === "downloaded" || card.row.phase === "active"
            implicitWidth: deleteButton.implicitWidth
            implicitHeight: deleteButton.implicitHeight
            Basic.ToolTip.visible: deleteHover.hovered && card.row.deleteHelp !== ""
            Basic.ToolTip.text: card.row.deleteHelp
            Basic.ToolTip.delay: 500

            HoverHandler { id: deleteHover }
            VoctoButton {
                id: deleteButton
                objectName: "deleteModel"
                anchors.fill: parent
                role: VoctoButton.Role.Destructive
                symbol: "trash"
                enabled: card.row.canDelete
                Accessible.name: qsTr("Delete %1").arg(card.row.name)
                Accessible.description: card.row.deleteHelp
                onClicked: card.row.remove()
            }
        }
        VoctoButton {
            objectName: "downloadModel"
            visible: card.row.phase === "download"
            enabled: card.row.canDownload
            role: VoctoButton.Role.Primary
            text: qsTr("Download")
            Accessible.name: qsTr("Download %1").arg(card.row.name)
            onClicked: card.row.download()
        }
    }
}
