import QtQuick
import QtQuick3D

// The bubble view's 3D stage: hidden until the bubble view is shown; its scene comes with it.
View3D {
    objectName: "bubbleView3D"
    visible: false
    camera: orbitCamera
    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Transparent
        // 8 samples, drawn only while the view is shown
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.VeryHigh
    }

    PerspectiveCamera {
        id: orbitCamera
        objectName: "orbitCamera"
    }
}
