pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// The period of the figures: today, this week or this month, one beside the other; arrows move between them.
Rectangle {
    id: picker

    property int current: 0
    signal chosen(int index)

    implicitWidth: row.implicitWidth + 4
    implicitHeight: row.implicitHeight + 4
    radius: 9
    color: Theme.surface
    border.color: Theme.border

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: [qsTr("Today"), qsTr("This Week"), qsTr("This Month")]
            Basic.Button {
                id: segment
                required property int index
                required property string modelData
                objectName: "period" + index
                text: modelData
                checkable: true
                checked: picker.current === index
                focusPolicy: Qt.StrongFocus
                padding: 6
                leftPadding: 12
                rightPadding: 12
                Accessible.name: text
                Accessible.role: Accessible.RadioButton
                Accessible.checked: checked
                onClicked: picker.chosen(index)
                Keys.onLeftPressed: picker.chosen(Math.max(0, picker.current - 1))
                Keys.onRightPressed: picker.chosen(Math.min(2, picker.current + 1))
                contentItem: Text {
                    text: segment.text
                    textFormat: Text.PlainText
                    font: AppFont.bodyMedium
                    color: segment.checked ? Theme.onAccent : Theme.textPrimary
                    horizontalAlignment: Text.AlignHCenter
                }
                background: Rectangle {
                    radius: 7
                    color: segment.checked ? Theme.accent : segment.hovered ? Theme.cardBackground : "transparent"
                    FocusRing { target: segment; radius_: 7 }
                }
            }
        }
    }
}
