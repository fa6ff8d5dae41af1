import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The sheet in which the account's name is changed. It closes once the service took the names; a failed save stays
// with what was typed, and says why.
Basic.Popup {
    id: sheet

    required property NameEditorModel model

    anchors.centerIn: parent
    width: 400
    modal: true
    T.Overlay.modal: Rectangle { color: Theme.dim }
    focus: true
    padding: 24
    closePolicy: Basic.Popup.CloseOnEscape
    onAboutToShow: model.begin()
    onOpened: fields.focusFirst()

    background: Rectangle {
        color: Theme.background
        radius: 12
        border.color: Theme.border
        border.width: 1
    }

    Connections {
        target: sheet.model
        function onSaved() { sheet.close() }
    }

    ColumnLayout {
        width: sheet.availableWidth
        spacing: 16

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Edit Name")
            textFormat: Text.PlainText
            font: AppFont.headline
            color: Theme.textPrimary
            Accessible.role: Accessible.Heading
        }
        NameEditor {
            id: fields
            Layout.fillWidth: true
            model: sheet.model
            onCancelled: sheet.close()
        }
    }
}
