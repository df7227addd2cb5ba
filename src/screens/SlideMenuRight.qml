import QtQuick

// The tool drawer's paper: white with a line along the left edge. The buttons are the drawer's own
// children, placed by its C++ side.
Item {
    required property QtObject control
    anchors.fill: parent
    z: -1

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
    }
    Rectangle {
        width: 1
        height: parent.height
        color: "#3380b8"
    }
}
