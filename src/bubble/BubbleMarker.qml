import QtQuick
import QtQuick3D

// One marker of a distance point, an area corner or a label; every marker shares one material.
Model {
    required property QtObject scene
    required property Item view3D

    objectName: "bubbleMarker"
    pickable: false
    geometry: scene.markerGeometry
    materials: [view3D.hotspotMaterial]
}
