import QtQuick

Item {
    required property QtObject control
    anchors.fill: parent

    Repeater {
        model: control.skinLayers
        delegate: SkinLayer {}
    }
}
