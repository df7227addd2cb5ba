import QtQuick
import QtQuick3D

// A text billboard (TextBillboard): the shared quad, turned with the camera so that it always faces it
// upright, hung from its position by the quad's registration.
Model {
    required property QtObject scene
    required property Item view3D
    required property QtObject billboard

    objectName: "textBillboard"
    pickable: false
    castsShadows: false
    receivesShadows: false
    geometry: billboard.quad
    position: billboard.position
    rotation: scene.cameraRotation
    scale: billboard.scale
    materials: PrincipledMaterial {
        lighting: PrincipledMaterial.NoLighting
        cullMode: Material.NoCulling
        alphaMode: PrincipledMaterial.Blend
        // Clamped: repeated, the filter would blend the text's opaque left edge into the transparent
        // right one and draw a thin line there.
        baseColorMap: Texture {
            textureData: billboard.material
            minFilter: Texture.Linear
            magFilter: Texture.Linear
            tilingModeHorizontal: Texture.ClampToEdge
            tilingModeVertical: Texture.ClampToEdge
        }
    }
}
