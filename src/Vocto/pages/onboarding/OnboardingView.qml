import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI
import Vocto.App

// What the window shows while nobody is signed in: who we are, and the two ways in.
Rectangle {
    id: view

    required property OnboardingModel model

    color: Theme.background

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 32

        Image {
            Layout.alignment: Qt.AlignHCenter
            source: "qrc:/qt/qml/Vocto/App/resources/vocto.svg"
            sourceSize.width: 128
            sourceSize.height: 128
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Vocto")
                font: AppFont.title
                color: Theme.textPrimary
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("Voice to text, simplified")
                font: AppFont.title2
                color: Theme.textSecondary
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            SignInButton {
                text: qsTr("Sign in with Apple")
                symbol: "apple.logo"
                enabled: !view.model.isLoading
                focus: true
                onClicked: view.model.appleButtonTapped()
            }
            SignInButton {
                text: qsTr("Sign in with Google")
                symbol: "g.circle.fill"
                filled: false
                enabled: !view.model.isLoading
                onClicked: view.model.googleButtonTapped()
            }
        }
        Basic.BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 20
            Layout.preferredHeight: 20
            visible: view.model.isLoading
            running: visible
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 300
            visible: view.model.shownError !== ""
            text: view.model.shownError
            textFormat: Text.PlainText
            font: AppFont.caption
            color: Theme.semanticError
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.AlertMessage
        }
    }
}
