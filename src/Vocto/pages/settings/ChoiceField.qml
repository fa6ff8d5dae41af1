import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Vocto.UI

// A labelled choice of one among a few, tinted with the accent.
RowLayout {
    id: field

    required property string label
    required property list<string> choices
    property int currentIndex: 0

    signal chosen(int index)

    function widestChoice() {
        let width = 0
        for (let index = 0; index < measures.count; ++index)
            width = Math.max(width, measures.itemAt(index).implicitWidth)
        return width
    }

    spacing: 12

    // Each choice laid out as the box draws it, with the fonts that stand in for letters the first one lacks; a
    // layout passes over items that are not visible.
    Repeater {
        id: measures
        model: field.choices
        Text {
            required property string modelData
            visible: false
            text: modelData
            textFormat: Text.PlainText
            font: AppFont.body
        }
    }

    Text {
        Layout.fillWidth: true
        // A narrow window breaks a long label rather than cut it; a wide one keeps it on one line, in the middle
        // of the box's height.
        Layout.minimumWidth: Math.min(implicitWidth, 80)
        Layout.preferredWidth: implicitWidth
        Layout.alignment: Qt.AlignVCenter
        text: field.label
        textFormat: Text.PlainText
        font: AppFont.body
        color: Theme.textPrimary
        wrapMode: Text.Wrap
    }
    Basic.ComboBox {
        id: box
        Layout.alignment: Qt.AlignVCenter
        // Wide enough for the longest choice, so that none is cut, in any language.
        Layout.preferredWidth: Math.max(180, field.widestChoice() + 48)
        Layout.maximumWidth: 300
        Layout.minimumWidth: 110
        model: field.choices
        currentIndex: field.currentIndex
        // The text's own padding keeps it clear of the edge and of the chevron.
        leftPadding: 0
        rightPadding: 0
        font: AppFont.body
        focusPolicy: Qt.StrongFocus
        Accessible.name: field.label
        onActivated: (index) => field.chosen(index)
        delegate: ChoiceDelegate { owner: box }
        popup: ChoiceList { owner: box }
        indicator: Icon {
            x: box.width - width - 10
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.down"
            color: Theme.control
            size: 12
        }

        contentItem: Text {
            leftPadding: 10
            rightPadding: 28
            text: box.displayText
            textFormat: Text.PlainText
            font: box.font
            color: Theme.accent
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        background: Rectangle {
            implicitHeight: 32
            radius: 8
            color: box.down ? Theme.border : box.hovered ? Theme.surface : Theme.cardBackground
            border.width: 1
            border.color: Theme.border
            FocusRing { target: box; radius_: 8 }
        }
    }
}
