import QtQuick
import QtQuick3D

// The bubble view's 3D stage: hidden until the bubble view is shown. Everything it shows comes from
// `scene` (a BubbleScene).
View3D {
    id: view
    required property QtObject scene

    // Shared by every marker and every line.
    readonly property Material hotspotMaterial: sharedHotspotMaterial
    readonly property Material lineMaterial: sharedLineMaterial
    // The tools' markers, lines and billboards go in here.
    readonly property Node overlay: overlayNode

    objectName: "bubbleView3D"
    visible: false
    camera: orbitCamera
    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Transparent
        // 8 samples while markers, lines or labels are shown and the camera rests. The sphere alone
        // looks the same without, and while the camera turns multisampling would double the cost of
        // each frame for a few edges in motion.
        antialiasingMode: view.scene.hasOverlays && !view.scene.turning ? SceneEnvironment.MSAA
                                                                         : SceneEnvironment.NoAA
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

    PrincipledMaterial {
        id: sharedHotspotMaterial
        lighting: PrincipledMaterial.NoLighting
        baseColorMap: Texture {
            textureData: view.scene.hotspotTexture
        }
    }

    PrincipledMaterial {
        id: sharedLineMaterial
        lighting: PrincipledMaterial.NoLighting
        baseColor: view.scene.activeColor
        lineWidth: 2
    }

    // The engine drops a shared geometry's GPU buffers with the last model that draws it, and does not
    // make them again for a later one: these hidden models keep the shared shapes in the scene.
    Model {
        visible: false
        pickable: false
        geometry: view.scene.billboardQuad
    }
    Model {
        visible: false
        pickable: false
        geometry: view.scene.markerGeometry
    }

    Node {
        id: overlayNode
    }
}
