import QtQuick
import QtQuick3D

// The bubble view's 3D stage: hidden until the bubble view is shown; its scene comes with it.
View3D {
    objectName: "bubbleView3D"
    visible: false
    camera: orbitCamera
    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Transparent
    }

    PerspectiveCamera {
        id: orbitCamera
        objectName: "orbitCamera"
    }
}
