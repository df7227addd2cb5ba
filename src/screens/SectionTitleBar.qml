import QtQuick

// White band with the active colour's line along its bottom edge.
Rectangle {
    required property QtObject control
    anchors.fill: parent
    color: "#ffffff"
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 4
        color: "#3e83ba"
    }
}
