import QtQuick

// The left drawer's paper: white, a line along the right edge and one between the groups. The buttons
// are the drawer's own children, placed by its C++ side.
Item {
    required property QtObject control
    anchors.fill: parent
    z: -1

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
    }
    Repeater {
        model: control.separators
        delegate: Rectangle {
            required property var modelData
            y: modelData
            width: control.width
            height: 1
            color: "#3380b8"
        }
    }
    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: "#3380b8"
    }
}
