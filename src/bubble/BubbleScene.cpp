#include "bubble/BubbleScene.h"

#include "bubble/SphereGeometry.h"
#include "bubble/SphereLayout.h"
#include "bubble/ZoomSteps.h"

#include <QQuick3DTextureData>
#include <QQuickItem>
#include <QQuickWindow>

namespace
{
constexpr double kMarkerRadius = 10;
constexpr int kMarkerSegments = 5;
constexpr int kHotspotSide = 128;

// The engine keeps a texture per texture object until that object gets new pixels: the two texture
// objects live as long as the scene and only their pixels change.
void setPixels(QQuick3DTextureData *texture, const TexturePixels &pixels)
{
    texture->setSize(pixels.image.size());
    texture->setTextureData(pixels.bytes);
}

QQuick3DTextureData *opaqueTexture(QObject *parent)
{
    auto *texture = new QQuick3DTextureData;
    texture->setParent(parent);
    texture->setFormat(QQuick3DTextureData::RGBA8);
    texture->setHasTransparency(false);
    return texture;
}

void dispose(QObject *&object)
{
    if (object)
        object->deleteLater();
    object = nullptr;
}
} // namespace

BubbleScene::BubbleScene(QObject *parent)
    : QObject(parent), _distance(SphereLayout::ORBIT_DISTANCE), _zoom(ZoomSteps::START),
      _sphereTexture(opaqueTexture(this)), _hotspotTexture(opaqueTexture(this))
{
}

BubbleScene::~BubbleScene()
{
    clear();
}

void BubbleScene::setView(QQuickItem *view)
{
    _view = view;
    QQuickWindow *window = view ? view->window() : nullptr;
    if (!window)
        return;
    connect(
        window, &QQuickWindow::afterSynchronizing, this, [this] { _syncedSinceHide = true; },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this] {
            if (_syncedSinceHide && !_hideFrameShown.exchange(true))
                QMetaObject::invokeMethod(this, &BubbleScene::frameSwapped_Handler, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void BubbleScene::showView()
{
    _hidePending = false;
    if (_view)
        _view->setVisible(true);
}

void BubbleScene::hideView()
{
    if (!_view || !_view->isVisible())
        return;
    _hidePending = true;
    _syncedSinceHide = false;
    _hideFrameShown = false;
    redraw();
}

void BubbleScene::frameSwapped_Handler()
{
    if (_hidePending && _view)
        _view->setVisible(false);
    _hidePending = false;
}

void BubbleScene::setOrbit(double pan, double tilt)
{
    if (pan == _pan && tilt == _tilt)
        return;
    _pan = pan;
    _tilt = tilt;
    Q_EMIT cameraChanged();
    redraw();
}

QVector3D BubbleScene::cameraPosition() const
{
    return SphereLayout::toScene(SphereLayout::orbitPosition(_pan, _tilt, _distance));
}

QQuaternion BubbleScene::cameraRotation() const
{
    return SphereLayout::lookAtOrigin(cameraPosition());
}

void BubbleScene::setZoom(double zoom)
{
    if (zoom == _zoom)
        return;
    _zoom = zoom;
    Q_EMIT zoomChanged();
    redraw();
}

void BubbleScene::build(const TexturePixels &texture, const QColor &activeColor)
{
    clear();
    // Never handed to the GPU over its limit, whoever made it.
    _texture = SphereLayout::textureSize(texture.image.size(), _maxTextureSide) == texture.image.size()
                   ? texture
                   : TexturePixels::of(SphereLayout::autoResizeBitmapData(texture.image, _maxTextureSide));
    _hotspot = TexturePixels::blank(QSize(kHotspotSide, kHotspotSide));
    _hotspot.image.fill(activeColor.rgb());

    _sphere = new SphereGeometry(SphereLayout::SPHERE_RADIUS, SphereLayout::SPHERE_SEGMENTS,
                                 SphereLayout::SPHERE_SEGMENTS, true);
    _marker = new SphereGeometry(kMarkerRadius, kMarkerSegments, kMarkerSegments, false);
    setPixels(_sphereTexture, _texture);
    setPixels(_hotspotTexture, _hotspot);
    _sphere->setParent(this);
    _marker->setParent(this);
    Q_EMIT sphereChanged();
    redraw();
}

void BubbleScene::clear()
{
    if (!_sphere)
        return;
    QObject *objects[] = {_sphere, _marker};
    _sphere = _marker = nullptr;
    Q_EMIT sphereChanged();
    // The look lets go of them first.
    for (QObject *&object : objects)
        dispose(object);
    _texture = TexturePixels();
    _hotspot = TexturePixels();
    setPixels(_sphereTexture, _texture);
    setPixels(_hotspotTexture, _hotspot);
    redraw();
}

QQuick3DGeometry *BubbleScene::sphereGeometry() const
{
    return _sphere;
}

QQuick3DGeometry *BubbleScene::markerGeometry() const
{
    return _marker;
}

std::optional<SpherePicking::Hit> BubbleScene::pick(QPointF viewPoint, QSizeF viewSize) const
{
    return SpherePicking::pick({_pan, _tilt, _distance, _zoom}, viewPoint, viewSize,
                               SphereLayout::SPHERE_RADIUS);
}

void BubbleScene::redraw()
{
    if (_view)
        _view->update();
}
