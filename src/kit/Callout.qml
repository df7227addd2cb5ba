import QtQuick

// The stock callout: a white box with a grey border and an arrow towards the origin.
Item {
    required property QtObject control
    anchors.fill: parent

    Rectangle {
        x: control.box.x
        y: control.box.y
        width: control.box.width
        height: control.box.height
        color: "#ffffff"
        border.color: "#bdbebf"
        border.width: 1
    }
    Rectangle {
        width: 16
        height: 16
        rotation: 45
        color: "#ffffff"
        border.color: "#bdbebf"
        x: control.box.x + control.arrowX - width / 2
        y: control.arrowUp ? control.box.y - height / 2 : control.box.y + control.box.height - height / 2
        z: -1
    }
}
