import QtQuick

Image {
    required property QtObject control
    anchors.fill: parent
    source: control.source
}
