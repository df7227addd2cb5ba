/*
 * Builds a Quick 3D scene from an inline QML string and drives it through the properties that
 * string exposes. The constructor makes the geometry and texture data first, hands them to the
 * view, then keeps the camera object for setOrbit(). Both setters end by requesting a window
 * update. If the QML cannot be instantiated, the error text is stored and the camera stays null.
 */
#include "SphereFloorWindow.h"

#include "bubble/SphereGeometry.h"
#include "bubble/SphereLayout.h"

#include <QImage>
#include <QQmlComponent>
#include <QQuick3DTextureData>
#include <QQuickItem>

namespace
{
// The alias names here are the ones the constructor passes to setProperty() and property(). A
// rename must be made on both sides, because QObject accepts an unknown property name without
// failing.
const QByteArray kView = R"(
import QtQuick
import QtQuick3D
View3D {
    property alias sphere: model.geometry
    property alias pixels: texture.textureData
    property alias fieldOfView: camera.fieldOfView
    readonly property alias orbit: camera
    environment: SceneEnvironment { backgroundMode: SceneEnvironment.Transparent }
    camera: camera
    PerspectiveCamera { id: camera; clipNear: 10; clipFar: 10000 }
    Model {
        id: model
        materials: PrincipledMaterial {
            lighting: PrincipledMaterial.NoLighting
            baseColorMap: Texture { id: texture; minFilter: Texture.Linear; magFilter: Texture.Linear }
        }
    }
})";
} // namespace

SphereFloorWindow::SphereFloorWindow(const QSize &size, const QImage &texture, double fieldOfView)
{
    _window.resize(size);
    _window.setColor(QColor(0xDA, 0xE0, 0xE3));
    _sphere = new SphereGeometry(SphereLayout::SPHERE_RADIUS, SphereLayout::SPHERE_SEGMENTS,
                                 SphereLayout::SPHERE_SEGMENTS, true);
    _texture = new QQuick3DTextureData;
    _texture->setFormat(QQuick3DTextureData::RGBA8);
    _texture->setHasTransparency(false);
    setTexture(texture);

    QQmlComponent component(&_engine);
    component.setData(kView, QUrl());
    auto *view = qobject_cast<QQuickItem *>(component.create());
    // On failure the window stays empty, and the destructor still frees the sphere and the
    // texture.
    if (!view) {
        _error = component.errorString();
        return;
    }
    view->setProperty("sphere", QVariant::fromValue(_sphere));
    view->setProperty("pixels", QVariant::fromValue(_texture));
    view->setProperty("fieldOfView", fieldOfView);
    _camera = view->property("orbit").value<QObject *>();
    view->setParentItem(_window.contentItem());
    view->setSize(QSizeF(size));
    // Comes after _camera is set, since setOrbit() does nothing without it.
    setOrbit(45, 30);
}

SphereFloorWindow::~SphereFloorWindow()
{
    // The view first: it holds the geometry and the texture.
    qDeleteAll(_window.contentItem()->childItems());
    delete _sphere;
    delete _texture;
}

void SphereFloorWindow::setOrbit(double pan, double tilt)
{
    if (!_camera)
        return;
    const QVector3D at = SphereLayout::toScene(SphereLayout::orbitPosition(pan, tilt));
    _camera->setProperty("position", at);
    _camera->setProperty("rotation", SphereLayout::lookAtOrigin(at));
    _window.update();
}

void SphereFloorWindow::setTexture(const QImage &texture)
{
    const QImage rgba = texture.convertToFormat(QImage::Format_RGBA8888);
    _texture->setSize(rgba.size());
    // This QByteArray constructor copies the pixels, so rgba may go out of scope. At 4 bytes a
    // pixel the rows have no padding, so the size is width x height x 4.
    _texture->setTextureData(
        QByteArray(reinterpret_cast<const char *>(rgba.constBits()), rgba.sizeInBytes()));
    _window.update();
}
