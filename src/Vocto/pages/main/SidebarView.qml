import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// The list of pages, the account footer that leads to the profile, and the settings row at the bottom.
Rectangle {
    id: sidebar

    required property SidebarModel model
    required property string selection
    signal selected(string page)

    color: Theme.sidebarBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4

        SidebarRow {
            Layout.fillWidth: true
            page: "Home"
            title: qsTr("Home")
            symbol: "house"
            current: sidebar.selection === page
            onClicked: sidebar.selected(page)
        }
        SidebarRow {
            Layout.fillWidth: true
            page: "Dashboard"
            title: qsTr("Dashboard")
            symbol: "chart.bar"
            current: sidebar.selection === page
            onClicked: sidebar.selected(page)
        }
        SidebarRow {
            Layout.fillWidth: true
            page: "History"
            title: qsTr("History")
            symbol: "clock"
            current: sidebar.selection === page
            onClicked: sidebar.selected(page)
        }
        SidebarRow {
            Layout.fillWidth: true
            page: "Dictionary"
            title: qsTr("Dictionary")
            symbol: "book"
            current: sidebar.selection === page
            onClicked: sidebar.selected(page)
        }
        SidebarRow {
            Layout.fillWidth: true
            page: "Snippets"
            title: qsTr("Snippets")
            symbol: "scissors"
            current: sidebar.selection === page
            onClicked: sidebar.selected(page)
        }
        SidebarRow {
            Layout.fillWidth: true
            page: "Microphone"
            title: qsTr("Microphone")
            symbol: "mic"
            current: sidebar.selection === page
            onClicked: sidebar.selected(page)
        }
        SidebarRow {
            Layout.fillWidth: true
            page: "Models"
            title: qsTr("Models")
            symbol: "arrow.down.circle"
            current: sidebar.selection === page
            onClicked: sidebar.selected(page)
        }
        Item { Layout.fillHeight: true }

        Basic.ItemDelegate {
            id: footer
            readonly property bool current: sidebar.selection === "Profile"
            Layout.fillWidth: true
            focusPolicy: Qt.StrongFocus
            leftPadding: 10
            rightPadding: 10
            topPadding: 8
            bottomPadding: 8
            Accessible.name: sidebar.model.footerTitle
            onClicked: sidebar.selected("Profile")

            contentItem: RowLayout {
                spacing: 10
                Rectangle {
                    implicitWidth: 28
                    implicitHeight: 28
                    radius: 14
                    color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.15)
                    Text {
                        anchors.centerIn: parent
                        visible: sidebar.model.avatarInitial !== ""
                        text: sidebar.model.avatarInitial
                        textFormat: Text.PlainText
                        font: AppFont.sized(13, Font.DemiBold)
                        color: Theme.accent
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: sidebar.model.avatarInitial === ""
                        symbol: "person.fill"
                        size: 13
                        color: Theme.accent
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: sidebar.model.footerTitle
                    textFormat: Text.PlainText
                    font: AppFont.body
                    color: footer.current ? Theme.accent : Theme.textPrimary
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            background: Rectangle {
                radius: 6
                color: footer.current ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.15) : "transparent"
                Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.InOutQuad } }
                FocusRing { target: footer; radius_: 6 }
            }
        }
        SidebarRow {
            Layout.fillWidth: true
            page: "Settings"
            title: qsTr("Settings")
            symbol: "gearshape"
            current: sidebar.selection === page
            onClicked: sidebar.selected(page)
        }
    }
}
