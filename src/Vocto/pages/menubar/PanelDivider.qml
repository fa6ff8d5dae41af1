import QtQuick
import QtQuick.Layouts
import Vocto.UI

// The line between the popup's rows.
Rectangle {
    Layout.fillWidth: true
    Layout.leftMargin: 8
    Layout.rightMargin: 8
    Layout.topMargin: 2
    Layout.bottomMargin: 2
    implicitHeight: 1
    color: Theme.border
}
