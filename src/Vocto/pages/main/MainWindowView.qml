import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI
import Vocto.App

// The signed-in window: the sidebar of pages beside the page that is selected.
Item {
    id: view

    required property SidebarModel sidebar
    required property AppNavigation navigation
    property string selection: "Home"

    function consumePendingSelection() {
        if (navigation.pendingPage === "")
            return
        selection = navigation.pendingPage
        navigation.clearPendingSelection()
    }

    Component.onCompleted: consumePendingSelection()
    Connections {
        target: view.navigation
        function onPendingPageChanged() { view.consumePendingSelection() }
    }

    Basic.SplitView {
        anchors.fill: parent
        handle: Rectangle {
            implicitWidth: 1
            color: Theme.border
        }

        SidebarView {
            Basic.SplitView.minimumWidth: 180
            Basic.SplitView.preferredWidth: 200
            Basic.SplitView.maximumWidth: 240
            model: view.sidebar
            selection: view.selection
            onSelected: (page) => view.selection = page
        }
        Rectangle {
            Basic.SplitView.fillWidth: true
            color: Theme.background
            Text {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 24
                text: view.selection
                textFormat: Text.PlainText
                font: AppFont.title
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
        }
    }
}
