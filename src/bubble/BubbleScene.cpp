/*
 * Holds the 3D stage's state as properties that the QML look binds to, and makes and removes the
 * objects it draws. Changes to the camera, the sphere or the overlays end in redraw(), which
 * schedules a frame. Positions given to the overlay methods are in the bubble view's frame and
 * pass through SphereLayout::toScene(). Hiding is spread over frames: window signals set two
 * atomics while rendering, and a queued call then hides the view on this object's own thread.
 */
#include "bubble/BubbleScene.h"

#include "bubble/LineGeometry.h"
#include "bubble/SphereGeometry.h"
#include "bubble/SphereLayout.h"
#include "bubble/TextBillboard.h"
#include "bubble/ZoomSteps.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuick3DObject>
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
    _rest.setSingleShot(true);
    _rest.setInterval(REST_MS);
    // Runs once no camera change has come for REST_MS: after moves at 0, 100 and 200 ms the view
    // counts as resting at 350 ms.
    connect(&_rest, &QTimer::timeout, this, [this] {
        _turning = false;
        Q_EMIT turningChanged();
        redraw();
    });
}

BubbleScene::~BubbleScene()
{
    clear();
}

// The view must already be in its window, or the frames that hideView() waits for are not watched.
// Both connections are direct, so the lambdas run on the rendering thread and may only touch the
// atomics and queue a call.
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
            // A frame synchronized before hideView() can still be swapped after it; it finds
            // _syncedSinceHide false and does not count. The exchange lets a single swap per hide
            // queue the handler.
            if (_syncedSinceHide && !_hideFrameShown.exchange(true))
                QMetaObject::invokeMethod(this, &BubbleScene::frameSwapped_Handler, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void BubbleScene::showView()
{
    // Calls off a hide that still waits for its frame; its queued handler then leaves the view
    // visible.
    _hidePending = false;
    if (_view)
        _view->setVisible(true);
}

void BubbleScene::hideView()
{
    if (!_view || !_view->isVisible())
        return;
    _hidePending = true;
    // Cleared before _hideFrameShown: in the other order, a swap between the two writes could pass
    // as the awaited frame and hide the view too early.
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
    // Repeated angles, as from a held finger that does not move, must not restart _rest, or the
    // view would go on turning and redrawing.
    if (pan == _pan && tilt == _tilt)
        return;
    _pan = pan;
    _tilt = tilt;
    Q_EMIT cameraChanged();
    cameraMoved();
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
    cameraMoved();
}

void BubbleScene::build(const TexturePixels &texture, const QColor &activeColor)
{
    clear();
    // Set before sphereChanged goes out, because that is also the notify signal of activeColor.
    _activeColor = activeColor;
    _texture = fitted(texture);
    _hotspot = TexturePixels::blank(QSize(kHotspotSide, kHotspotSide));
    _hotspot.image.fill(activeColor);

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

// A picture whose size textureSize() leaves unchanged passes as it is; another is resized. So
// texture() can return an image of a different size than the one given.
TexturePixels BubbleScene::fitted(const TexturePixels &texture) const
{
    // Never handed to the GPU over its limit, whoever made it.
    return SphereLayout::textureSize(texture.image.size(), _maxTextureSide) == texture.image.size()
               ? texture
               : TexturePixels::of(SphereLayout::autoResizeBitmapData(texture.image, _maxTextureSide));
}

void BubbleScene::setTexture(const TexturePixels &texture)
{
    if (!_sphere)
        return;
    _texture = fitted(texture);
    setPixels(_sphereTexture, _texture);
    redraw();
}

void BubbleScene::clear()
{
    // Loops over a copy, because removeObject() takes entries out of _overlays.
    for (const QPointer<QObject> &object : QList<QPointer<QObject>>(_overlays))
        removeObject(object);
    if (!_sphere)
        return;
    QObject *objects[] = {_sphere, _marker};
    // The getters must already return null when sphereChanged makes the bindings read them again;
    // the array keeps the old meshes for dispose().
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

QQuick3DGeometry *BubbleScene::billboardQuad() const
{
    return TextBillboard::quad();
}

QQuick3DGeometry *BubbleScene::markerGeometry() const
{
    return _marker;
}

// Uses the same pan, tilt, distance and zoom that the look draws with, so the hit matches the
// picture on screen.
std::optional<SpherePicking::Hit> BubbleScene::pick(QPointF viewPoint, QSizeF viewSize) const
{
    return SpherePicking::pick({_pan, _tilt, _distance, _zoom}, viewPoint, viewSize,
                               SphereLayout::SPHERE_RADIUS);
}

void BubbleScene::cameraMoved()
{
    _rest.start();
    if (!_turning) {
        _turning = true;
        Q_EMIT turningChanged();
    }
    redraw();
}

void BubbleScene::redraw()
{
    if (_view)
        _view->update();
}

// Returns null when the view, its QML engine or its "overlay" node is absent, or when the look
// cannot be made; the companion then still belongs to the caller, who must delete it. On success
// the scene owns the object and the object owns the companion, so both go together.
QObject *BubbleScene::createInScene(const QString &look, const QVariantMap &properties, QObject *companion)
{
    QQmlEngine *engine = _view ? qmlEngine(_view) : nullptr;
    auto *overlay = _view ? qvariant_cast<QQuick3DObject *>(_view->property("overlay")) : nullptr;
    if (!engine || !overlay)
        return nullptr;
    QQmlComponent *&component = _looks[look];
    if (!component)
        component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/qv/bubble/") + look), this);
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("scene"), QVariant::fromValue<QObject *>(this));
    initial.insert(QStringLiteral("view3D"), QVariant::fromValue<QObject *>(_view.data()));
    auto *object = qobject_cast<QQuick3DObject *>(component->createWithInitialProperties(initial));
    if (!object) {
        qWarning() << "qv: cannot make" << look << component->errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    object->setParent(this);
    // The model goes before what it draws.
    if (companion)
        companion->setParent(object);
    object->setParentItem(overlay);
    _overlays.append(object);
    // hasOverlays changes only between none and one, so a second marker emits nothing.
    if (_overlays.size() == 1)
        Q_EMIT overlaysChanged();
    redraw();
    return object;
}

QObject *BubbleScene::addMarker(const QVector3D &at)
{
    return createInScene(QStringLiteral("BubbleMarker.qml"),
                         {{QStringLiteral("position"), SphereLayout::toScene(at)}}, nullptr);
}

QObject *BubbleScene::addLine(const QVector3D &from, const QVector3D &to)
{
    auto *line = new LineGeometry(SphereLayout::toScene(from), SphereLayout::toScene(to));
    QObject *made = createInScene(QStringLiteral("BubbleLine.qml"),
                                  {{QStringLiteral("geometry"), QVariant::fromValue<QObject *>(line)}}, line);
    if (!made)
        delete line;
    return made;
}

QObject *BubbleScene::addBillboard(const QImage &bitmap, const QVector3D &anchor, double width, double height)
{
    auto *billboard = new TextBillboard(bitmap, width, height, SphereLayout::toScene(anchor));
    QObject *made =
        createInScene(QStringLiteral("TextBillboard.qml"),
                      {{QStringLiteral("billboard"), QVariant::fromValue<QObject *>(billboard)}}, billboard);
    if (!made)
        delete billboard;
    return made;
}

void BubbleScene::removeObject(QObject *object)
{
    // A null, foreign or already removed handle is ignored.
    if (!object || !_overlays.removeOne(object))
        return;
    // Leaves the drawn scene at once, while the deletion waits for the event loop.
    if (auto *node = qobject_cast<QQuick3DObject *>(object))
        node->setParentItem(nullptr);
    object->deleteLater();
    if (_overlays.isEmpty())
        Q_EMIT overlaysChanged();
    redraw();
}

QList<QObject *> BubbleScene::overlays() const
{
    QList<QObject *> out;
    // An entry whose object was deleted elsewhere reads as null and is skipped.
    for (const QPointer<QObject> &object : _overlays)
        if (object)
            out << object.data();
    return out;
}
