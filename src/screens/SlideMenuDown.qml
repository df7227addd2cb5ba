import QtQuick

// The bar's background and its three segments; the captions are the class's own labels above this.
Item {
    required property QtObject control
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#b5b8b8"
    }
    Rectangle {
        x: 0
        width: control.batteryWidth
        height: parent.height
        color: control.batteryColor
    }
    Rectangle {
        x: control.segmentWidth
        width: control.memoryWidth
        height: parent.height
        color: control.memoryColor
    }
    Rectangle {
        x: 2 * control.segmentWidth
        width: control.segmentWidth
        height: parent.height
        color: control.deviceColor
    }
}
