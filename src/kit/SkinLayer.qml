import QtQuick

// One layer of a skin or icon: a filled rectangle or an atlas image.
Item {
    required property var modelData
    x: modelData.x
    y: modelData.y
    width: modelData.width
    height: modelData.height

    Rectangle {
        anchors.fill: parent
        visible: modelData.source === ""
        color: modelData.color
    }
    Image {
        anchors.fill: parent
        visible: modelData.source !== ""
        source: modelData.source
        asynchronous: false
        cache: true
    }
}
