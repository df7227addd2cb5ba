import QtQuick
import QtQuick3D

// A line between two distance markers.
Model {
    required property QtObject scene
    required property Item view3D

    objectName: "bubbleLine"
    pickable: false
    // The view may go first when the app shuts down, with this model still waiting for its deletion.
    materials: view3D ? [view3D.lineMaterial] : []
}
