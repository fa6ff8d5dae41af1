import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// The one button of the interface. `role` chooses its weight: a filled primary action, a quiet secondary one, a
// destructive one, or plain text. A button with a symbol alone names itself through `Accessible.name`.
Basic.Button {
    id: button

    enum Role { Primary, Secondary, Destructive, Plain }
    property int role: VoctoButton.Role.Secondary
    property string symbol: ""

    readonly property color foreground: {
        if (!enabled)
            return Theme.textSecondary
        switch (role) {
        case VoctoButton.Role.Primary: return Theme.onAccent
        case VoctoButton.Role.Destructive: return Theme.semanticError
        case VoctoButton.Role.Plain: return Theme.accent
        default: return Theme.textPrimary
        }
    }

    font: AppFont.bodyMedium
    padding: 8
    leftPadding: role === VoctoButton.Role.Plain ? 4 : text === "" ? 8 : 14
    rightPadding: leftPadding
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: text

    contentItem: Row {
        spacing: 6
        Icon {
            visible: button.symbol !== ""
            symbol: button.symbol
            color: button.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: button.text !== ""
            text: button.text
            textFormat: Text.PlainText
            font: button.font
            color: button.foreground
            elide: Text.ElideRight
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    background: Rectangle {
        implicitHeight: 32
        radius: 8
        opacity: button.enabled ? 1 : 0.6
        color: {
            if (button.role === VoctoButton.Role.Plain)
                return "transparent"
            if (button.role === VoctoButton.Role.Primary)
                return button.down ? Qt.darker(Theme.accent, 1.15) : button.hovered ? Qt.lighter(Theme.accent, 1.08) : Theme.accent
            return button.down ? Theme.border : button.hovered ? Theme.surface : Theme.cardBackground
        }
        border.width: button.role === VoctoButton.Role.Primary || button.role === VoctoButton.Role.Plain ? 0 : 1
        border.color: button.role === VoctoButton.Role.Destructive ? Theme.semanticError : Theme.border

        FocusRing { target: button; radius_: 8 }
    }
}
