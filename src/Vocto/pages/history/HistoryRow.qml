import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Vocto.UI

// One dictation: its time and text, and when open its raw, formatted and translated texts, ready to select and copy.
Card {
    id: row

    required property string transcriptionId
    required property string time
    required property string rawText
    required property string formattedText
    required property string translatedText
    property bool expanded: false
    signal toggled()

    padding: 0

    ColumnLayout {
        width: row.width
        spacing: 0

        // The header opens and closes the row, by mouse or by Space and Return.
        T.AbstractButton {
            id: header
            objectName: "historyRowHeader"
            Layout.fillWidth: true
            implicitHeight: implicitContentHeight + topPadding + bottomPadding
            padding: 16
            topPadding: 12
            bottomPadding: 12
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.name: row.time + ", " + row.formattedText
            Keys.onReturnPressed: row.toggled()
            onClicked: row.toggled()

            background: Rectangle {
                radius: 12
                color: header.hovered ? Qt.alpha(Theme.textPrimary, 0.04) : "transparent"
                FocusRing { target: header; radius_: 12 }
            }
            contentItem: RowLayout {
                spacing: 12
                Icon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 3
                    symbol: row.expanded ? "chevron.down" : "chevron.right"
                    color: Theme.textSecondary
                    size: 12
                }
                Text {
                    Layout.fillWidth: true
                    text: row.formattedText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: AppFont.body
                    color: Theme.textPrimary
                }
                Text {
                    Layout.alignment: Qt.AlignTop
                    text: row.time
                    textFormat: Text.PlainText
                    font: AppFont.callout
                    color: Theme.textSecondary
                }
            }
        }

        ColumnLayout {
            visible: row.expanded
            Layout.fillWidth: true
            Layout.leftMargin: 40
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            spacing: 12
            HistoryText { Layout.fillWidth: true; label: qsTr("Raw"); text: row.rawText }
            HistoryText { Layout.fillWidth: true; label: qsTr("Formatted"); text: row.formattedText }
            HistoryText {
                visible: row.translatedText !== ""
                Layout.fillWidth: true
                label: qsTr("Translated")
                text: row.translatedText
            }
        }
    }
}
