import QtQuick
import Vocto.UI
import Vocto.App

// The window "main": the sign-in screen until a session is stored, then the pages.
Window {
    id: window

    required property OnboardingModel onboarding
    required property SidebarModel sidebar
    required property AppNavigation navigation
    property bool signedIn: false

    title: qsTr("Vocto")
    width: 800
    height: 600
    minimumWidth: 700
    minimumHeight: 500
    color: Theme.background

    Loader {
        anchors.fill: parent
        sourceComponent: window.signedIn ? pages : signIn
        focus: true
    }

    Component {
        id: signIn
        OnboardingView { model: window.onboarding }
    }
    Component {
        id: pages
        MainWindowView {
            sidebar: window.sidebar
            navigation: window.navigation
        }
    }
}
