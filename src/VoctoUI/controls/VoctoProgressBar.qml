import QtQuick
import QtQuick.Controls.Basic as Basic
import Vocto.UI

// How far a long piece of work has come: a thin track filled with the accent colour.
Basic.ProgressBar {
    id: bar

    implicitWidth: 80

    background: Rectangle {
        implicitHeight: 6
        radius: 3
        color: Theme.border
    }
    contentItem: Item {
        implicitHeight: 6

        Rectangle {
            width: bar.visualPosition * parent.width
            height: parent.height
            radius: 3
            color: Theme.accent
        }
    }
}
