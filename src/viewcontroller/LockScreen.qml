import QtQuick

Rectangle {
    required property QtObject control
    anchors.fill: parent
    color: "#000000"
}
