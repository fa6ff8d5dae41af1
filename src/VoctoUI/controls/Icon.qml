import QtQuick
import Vocto.UI

// A symbol of the interface in one colour.
Image {
    id: icon

    required property string symbol
    property color color: Theme.textPrimary
    property int size: 16

    source: symbol ? "image://icon/" + symbol + "?color=" + encodeURIComponent(color.toString()) : ""
    sourceSize.width: size
    sourceSize.height: size
    width: size
    height: size
    fillMode: Image.PreserveAspectFit
    Accessible.ignored: true
}
