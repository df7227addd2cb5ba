import QtQuick

// The stock header: a white band with the title centred.
Item {
    required property QtObject control
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
    }
    Text {
        anchors.centerIn: parent
        text: control.title
        font: control.titleFont
        color: control.titleColor
    }
}
