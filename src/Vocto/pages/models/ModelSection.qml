pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// A titled list of model rows; while the list is still being read, a card that says so.
ColumnLayout {
    id: section

    required property string title
    required property list<ModelRowModel> rows
    property bool loading: false

    spacing: 12

    Text {
        text: section.title
        textFormat: Text.PlainText
        font: AppFont.headline
        color: Theme.textPrimary
        Accessible.role: Accessible.Heading
    }
    Card {
        objectName: "loadingModels"
        Layout.fillWidth: true
        visible: section.loading
        padding: 12

        RowLayout {
            width: parent.width
            spacing: 8
            Basic.BusyIndicator {
                implicitWidth: 24
                implicitHeight: 24
                running: section.loading
                palette.dark: Theme.textSecondary
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("Loading models...")
                textFormat: Text.PlainText
                font: AppFont.body
                color: Theme.textSecondary
            }
        }
    }
    Repeater {
        model: section.rows
        ModelRow {
            required property ModelRowModel modelData
            Layout.fillWidth: true
            row: modelData
        }
    }
}
