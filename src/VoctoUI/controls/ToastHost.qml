import QtQuick
import Vocto.UI

// Shows a notice over the bottom of its parent for three seconds, then fades it out and asks its owner to clear it.
// A newer notice replaces the one on screen and starts the three seconds again. The window's own host keeps the
// bottom; a page's notice shown meanwhile goes above the window's.
Item {
    id: host

    enum Level { Page, Window }

    property toast toast
    property int level: ToastHost.Level.Page
    signal dismissed()

    anchors.fill: parent
    z: 100

    onToastChanged: {
        if (!toast.present)
            return
        shown.message = toast.message
        shown.isError = toast.isError
        fadeOut.stop()
        banner.opacity = 1
        timer.restart()
    }

    QtObject {
        id: shown
        property string message: ""
        property bool isError: false
    }

    Timer {
        id: timer
        interval: 3000
        onTriggered: fadeOut.start()
    }

    NumberAnimation {
        id: fadeOut
        target: banner
        property: "opacity"
        to: 0
        duration: 300
        easing.type: Easing.OutQuad
        onFinished: host.dismissed()
    }

    Binding {
        when: host.level === ToastHost.Level.Window
        target: ToastLane
        property: "windowNotice"
        value: banner.visible ? banner.height + 8 : 0
        restoreMode: Binding.RestoreBindingOrValue
    }

    Rectangle {
        id: banner
        opacity: 0
        visible: opacity > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 32 + (host.level === ToastHost.Level.Page ? ToastLane.windowNotice : 0)
        width: Math.min(symbol.width + 8 + label.implicitWidth + 32, host.width - 48)
        height: Math.max(symbol.height, label.height) + 20
        radius: Math.min(height / 2, 18)
        color: Theme.cardBackground
        border.width: 1
        border.color: shown.isError ? Theme.semanticError : Theme.semanticSuccess
        Accessible.role: Accessible.AlertMessage
        Accessible.name: shown.message

        Icon {
            id: symbol
            symbol: shown.isError ? "exclamationmark.triangle.fill" : "checkmark.circle.fill"
            color: shown.isError ? Theme.semanticError : Theme.semanticSuccess
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            anchors.left: symbol.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: banner.width - symbol.width - 8 - 32
            text: shown.message
            textFormat: Text.PlainText
            font: AppFont.bodyMedium
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 2
            wrapMode: Text.Wrap
        }
    }
}
