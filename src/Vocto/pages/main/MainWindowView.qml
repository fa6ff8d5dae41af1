import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI
import Vocto.App

// The signed-in window: the sidebar of pages beside the page that is selected.
Item {
    id: view

    required property SidebarModel sidebar
    required property AppNavigation navigation
    required property MainWindowModel model
    required property HomeModel home
    required property SnippetsModel snippets
    required property HistoryModel history
    required property DictionaryModel dictionary
    required property MicrophoneModel microphone
    required property SettingsModel settings
    required property SettingsAccountModel account
    required property DashboardModel dashboard
    required property ProfileModel profile
    required property ModelsModel models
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
        Item {
            Basic.SplitView.fillWidth: true

            // Each page is made afresh when it is selected, and cross-fades in.
            Loader {
                id: page
                anchors.fill: parent
                Component.onCompleted: show()
                onLoaded: fadeIn.restart()
                function show() {
                    if (view.selection === "Home")
                        setSource("../home/HomeView.qml", { model: view.home })
                    else if (view.selection === "Snippets")
                        setSource("../snippets/SnippetsView.qml", { model: view.snippets })
                    else if (view.selection === "History")
                        setSource("../history/HistoryView.qml", { model: view.history })
                    else if (view.selection === "Dictionary")
                        setSource("../dictionary/DictionaryView.qml", { model: view.dictionary })
                    else if (view.selection === "Microphone")
                        setSource("../microphone/MicrophoneView.qml", { model: view.microphone })
                    else if (view.selection === "Settings")
                        setSource("../settings/SettingsView.qml", { model: view.settings, account: view.account })
                    else if (view.selection === "Dashboard")
                        setSource("../dashboard/DashboardView.qml", { model: view.dashboard })
                    else if (view.selection === "Profile")
                        setSource("../profile/ProfileView.qml", { model: view.profile })
                    else if (view.selection === "Models" && view.models)
                        setSource("../models/ModelsView.qml", { model: view.models })
                    else
                        setSource("TitledPage.qml", { title: view.selection })
                }
                NumberAnimation {
                    id: fadeIn
                    target: page.item
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: 200
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }
    onSelectionChanged: page.show()

    ToastHost {
        level: ToastHost.Level.Window
        toast: view.model.toast
        onDismissed: view.model.clearToast()
    }
}
