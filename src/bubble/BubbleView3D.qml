import QtQuick
import QtQuick3D

// The bubble view's 3D stage: hidden until the bubble view is shown. Everything it shows comes from
// `scene` (a BubbleScene).
View3D {
    id: view
    required property QtObject scene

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
        position: view.scene.cameraPosition
        rotation: view.scene.cameraRotation
        fieldOfView: view.scene.zoom
        clipNear: view.scene.clipNear
        clipFar: view.scene.clipFar
    }

    Model {
        objectName: "panoramaMesh"
        visible: view.scene.sphereGeometry !== null
        geometry: view.scene.sphereGeometry
        materials: PrincipledMaterial {
            lighting: PrincipledMaterial.NoLighting
            baseColorMap: Texture {
                textureData: view.scene.sphereTexture
                minFilter: Texture.Linear
                magFilter: Texture.Linear
            }
        }
    }
}
