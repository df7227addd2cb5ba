import QtQuick
import QtQuick3D

// One marker of a distance point, an area corner or a label; every marker shares one material.
Model {
    required property QtObject scene
    required property Item view3D

    objectName: "bubbleMarker"
    pickable: false
    geometry: scene.markerGeometry
    // The view may go first when the app shuts down, with this model still waiting for its deletion.
    materials: view3D ? [view3D.hotspotMaterial] : []
}
