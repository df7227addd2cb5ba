import QtQuick

// A row: white band, a hairline at the bottom, the icon and the text left-aligned and centred vertically.
Rectangle {
    required property QtObject control
    anchors.fill: parent
    color: "#ffffff"

    Image {
        id: icon
        x: control.gap
        anchors.verticalCenter: parent.verticalCenter
        width: control.iconSize.width
        height: control.iconSize.height
        source: control.iconSource
        visible: control.iconSource !== ""
    }
    Text {
        x: (icon.visible ? icon.x + icon.width : 0) + control.gap
        width: parent.width - x - control.gap
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: control.text
        font: control.font
        color: control.color
        textFormat: Text.PlainText
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: "#d5d8da"
    }
}
