import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// The one single-line text field. What the user types is plain text, never markup.
Basic.TextField {
    id: field

    property string accessibleName: placeholderText

    font: AppFont.body
    color: Theme.textPrimary
    placeholderTextColor: Theme.textSecondary
    selectionColor: Theme.accent
    selectedTextColor: Theme.onAccent
    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    Accessible.name: accessibleName

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 32
        radius: 8
        color: Theme.cardBackground
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.focus : Theme.border
    }
}
