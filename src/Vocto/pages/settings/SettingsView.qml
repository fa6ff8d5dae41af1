pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The settings: a narrow list of sections beside the tab of the one chosen. A tab is made afresh each time its section
// is chosen, and the page starts on General each time it is shown.
Rectangle {
    id: view

    required property SettingsModel model
    property SettingsAccountModel account: null
    property string selection: "General"

    color: Theme.background

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Wide enough for each section's name in full, Ukrainian's longest among them.
        Rectangle {
            Layout.preferredWidth: 200
            Layout.fillHeight: true
            color: Theme.sidebarBackground

            Column {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 4

                Repeater {
                    model: [
                        { page: "General", title: qsTr("General"), symbol: "gearshape" },
                        { page: "Transcription", title: qsTr("Transcription"), symbol: "waveform" },
                        { page: "Account", title: qsTr("Account"), symbol: "person.circle" }
                    ]
                    SidebarRow {
                        required property var modelData
                        width: parent.width
                        page: modelData.page
                        title: modelData.title
                        symbol: modelData.symbol
                        current: view.selection === modelData.page
                        onClicked: view.selection = modelData.page
                    }
                }
            }
        }
        Rectangle {
            Layout.preferredWidth: 1
            Layout.fillHeight: true
            color: Theme.border
        }
        Loader {
            id: tab
            Layout.fillWidth: true
            Layout.fillHeight: true
            Component.onCompleted: show()
            onLoaded: fadeIn.restart()
            function show() {
                if (view.selection === "General")
                    setSource("SettingsGeneralView.qml", { model: view.model })
                else if (view.selection === "Transcription")
                    setSource("SettingsTranscriptionView.qml", { model: view.model.transcription })
                else if (view.selection === "Account" && view.account)
                    setSource("SettingsAccountView.qml", { model: view.account })
                else
                    setSource("../main/TitledPage.qml", { title: view.selection })
            }
            NumberAnimation {
                id: fadeIn
                target: tab.item
                property: "opacity"
                from: 0
                to: 1
                duration: 180
                easing.type: Easing.InOutQuad
            }
        }
    }
    onSelectionChanged: tab.show()
}
