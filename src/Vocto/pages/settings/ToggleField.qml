import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// A labelled switch, or a check box, tinted with the accent; an optional line under the label says what it does.
// It shows `checked` as it is given and asks for the other state with `flipped`: the model decides, so that a
// choice it refuses shows as it stays.
Basic.AbstractButton {
    id: field

    required property string label
    property string caption: ""
    /// A box to tick among several, rather than a switch.
    property bool box: false

    signal flipped(bool on)

    Layout.fillWidth: true
    onClicked: flipped(!checked)
    focusPolicy: Qt.StrongFocus
    topPadding: 2
    bottomPadding: 2
    Accessible.role: box ? Accessible.CheckBox : Accessible.Button
    Accessible.name: label
    Accessible.description: caption
    Accessible.checkable: true
    Accessible.checked: checked

    contentItem: RowLayout {
        spacing: 12
        Rectangle {
            visible: field.box
            implicitWidth: 18
            implicitHeight: 18
            radius: 4
            color: field.checked ? Theme.accent : Theme.cardBackground
            border.width: field.checked ? 0 : 1.5
            border.color: Theme.control
            Icon {
                anchors.centerIn: parent
                visible: field.checked
                symbol: "checkmark"
                size: 14
                color: Theme.onAccent
            }
            FocusRing { target: field; radius_: 4 }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: field.label
                textFormat: Text.PlainText
                font: AppFont.body
                color: Theme.textPrimary
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: field.caption !== ""
                text: field.caption
                textFormat: Text.PlainText
                font: AppFont.caption
                color: Theme.textSecondary
                wrapMode: Text.Wrap
            }
        }
        Rectangle {
            visible: !field.box
            implicitWidth: 38
            implicitHeight: 22
            radius: 11
            color: field.checked ? Theme.accent : Theme.control
            Behavior on color { ColorAnimation { duration: 120 } }
            Rectangle {
                x: field.checked ? parent.width - width - 2 : 2
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                radius: 9
                color: "white"
                Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
            }
            FocusRing { target: field; radius_: 11 }
        }
    }
}
