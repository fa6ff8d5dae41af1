import QtQuick
import Vocto.UI
import Vocto.App

// The window "main": the sign-in screen until a session is stored, then the pages.
Window {
    id: window

    required property OnboardingModel onboarding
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
    required property UpdateAlertModel updateAlert
    property bool signedIn: false

    objectName: "main"
    title: qsTr("Vocto")
    width: 800
    height: 600
    minimumWidth: 700
    minimumHeight: 500
    color: Theme.background

    // Made afresh whenever the session starts or ends, so that each screen starts from its first state.
    Loader {
        id: content
        anchors.fill: parent
        focus: true
        Component.onCompleted: show()
        function show() {
            if (window.signedIn)
                setSource("main/MainWindowView.qml", {
                    sidebar: window.sidebar, navigation: window.navigation, model: window.model, home: window.home,
                    snippets: window.snippets, history: window.history, dictionary: window.dictionary,
                    microphone: window.microphone, settings: window.settings, account: window.account,
                    dashboard: window.dashboard, profile: window.profile, models: window.models
                })
            else
                setSource("onboarding/OnboardingView.qml", { model: window.onboarding })
        }
    }
    onSignedInChanged: content.show()

    UpdateAlert { model: window.updateAlert }

    Shortcut {
        sequence: "Ctrl+,"
        enabled: window.signedIn
        onActivated: window.navigation.requestSettings()
    }
}
