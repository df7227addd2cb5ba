#include "bubble/BubbleScene.h"

#include "bubble/SphereGeometry.h"
#include "bubble/SphereLayout.h"
#include "bubble/ZoomSteps.h"

#include <QQuick3DTextureData>
#include <QQuickItem>

namespace
{
constexpr double kMarkerRadius = 10;
constexpr int kMarkerSegments = 5;
constexpr int kHotspotSide = 128;

QQuick3DTextureData *textureOf(const TexturePixels &pixels)
{
    auto *texture = new QQuick3DTextureData;
    texture->setSize(pixels.image.size());
    texture->setFormat(QQuick3DTextureData::RGBA8);
    texture->setHasTransparency(false);
    texture->setTextureData(pixels.bytes);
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
    : QObject(parent), _distance(SphereLayout::ORBIT_DISTANCE), _zoom(ZoomSteps::START)
{
}

BubbleScene::~BubbleScene()
{
    clear();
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

void BubbleScene::build(const TexturePixels &picture, const QColor &activeColor)
{
    clear();
    const QSize size = SphereLayout::textureSize(picture.image.size(), _maxTextureSide);
    _texture = size == picture.image.size()
                   ? picture
                   : TexturePixels::of(SphereLayout::autoResizeBitmapData(picture.image, _maxTextureSide));
    _hotspot = TexturePixels::blank(QSize(kHotspotSide, kHotspotSide));
    _hotspot.image.fill(activeColor.rgb());

    _sphere = new SphereGeometry(SphereLayout::SPHERE_RADIUS, SphereLayout::SPHERE_SEGMENTS,
                                 SphereLayout::SPHERE_SEGMENTS, true);
    _marker = new SphereGeometry(kMarkerRadius, kMarkerSegments, kMarkerSegments, false);
    _sphereTexture = textureOf(_texture);
    _hotspotTexture = textureOf(_hotspot);
    for (QObject *object : std::initializer_list<QObject *>{_sphere, _marker, _sphereTexture, _hotspotTexture})
        object->setParent(this);
    Q_EMIT sphereChanged();
    redraw();
}

void BubbleScene::clear()
{
    if (!_sphere && !_sphereTexture)
        return;
    QObject *objects[] = {_sphere, _marker, _sphereTexture, _hotspotTexture};
    _sphere = _marker = nullptr;
    _sphereTexture = _hotspotTexture = nullptr;
    Q_EMIT sphereChanged();
    // The look lets go of them first; the engine keeps its own share of the pixels.
    for (QObject *&object : objects)
        dispose(object);
    _texture = TexturePixels();
    _hotspot = TexturePixels();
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
    return SpherePicking::pick({_pan, _tilt, _distance, _zoom}, viewPoint, viewSize, SphereLayout::SPHERE_RADIUS);
}

void BubbleScene::redraw()
{
    if (_view)
        _view->update();
}
