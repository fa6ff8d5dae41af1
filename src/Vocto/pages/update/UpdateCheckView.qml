import QtQuick
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// What a check for updates found: up to date, a new version with its page, or why it could not check.
Window {
    id: window

    required property UpdateCheckModel model

    title: qsTr("Software Update")
    // A message of a fixed size: it can be closed, never maximised.
    flags: Qt.Dialog | Qt.CustomizeWindowHint | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
    width: 420
    height: content.implicitHeight + 48
    minimumWidth: 420
    maximumWidth: 420
    minimumHeight: height
    maximumHeight: height
    color: Theme.background

    Shortcut { sequence: "Esc"; onActivated: window.close() }

    // Laid out at the window's width, so that the window takes the height of the wrapped texts.
    ColumnLayout {
        id: content
        x: 24
        y: 24
        width: window.width - 48
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Icon {
                Layout.alignment: Qt.AlignVCenter
                symbol: window.model.offersDownload ? "arrow.down.circle" : "info.circle"
                color: Theme.accent
                size: 28
            }
            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: window.model.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppFont.headline
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
        }
        Text {
            Layout.fillWidth: true
            text: window.model.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppFont.body
            color: Theme.textSecondary
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            VoctoButton {
                text: window.model.offersDownload ? qsTr("Later") : qsTr("Close")
                onClicked: window.close()
            }
            VoctoButton {
                visible: window.model.offersDownload
                role: VoctoButton.Role.Primary
                text: qsTr("Open Download Page")
                focus: true
                onClicked: {
                    window.model.download()
                    window.close()
                }
            }
        }
    }
}
