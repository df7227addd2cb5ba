import QtQuick

Item {
    required property QtObject control
    anchors.fill: parent

    Text {
        x: control.textX
        width: control.width - control.textX
        text: control.text
        font: control.font
        color: control.color
        textFormat: control.html ? Text.StyledText : Text.PlainText
        wrapMode: !control.wordWrap ? Text.NoWrap : control.wrapsAnywhere ? Text.WrapAnywhere : Text.WordWrap
    }
}
