import QtQuick
import QtQuick3D

// A line between two distance markers.
Model {
    required property QtObject scene
    required property Item view3D

    objectName: "bubbleLine"
    pickable: false
    materials: [view3D.lineMaterial]
}
