#pragma once

#include "bubble/SpherePicking.h"
#include "bubble/TexturePixels.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuaternion>
#include <QQuick3DGeometry>
#include <QQuick3DTextureData>
#include <QQuickItem>
#include <QTimer>
#include <QVector3D>

#include <atomic>

class QQmlComponent;

// What the bubble view's 3D stage shows, for its look (BubbleView3D.qml) to bind to: the orbit camera
// (pan, tilt, distance around the origin; the lens's field of view is `zoom`), the panorama sphere with
// its texture, and the marker mesh and material that every marker shares.
class BubbleScene : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVector3D cameraPosition READ cameraPosition NOTIFY cameraChanged)
    Q_PROPERTY(QQuaternion cameraRotation READ cameraRotation NOTIFY cameraChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(double clipNear READ clipNear CONSTANT)
    Q_PROPERTY(double clipFar READ clipFar CONSTANT)
    Q_PROPERTY(QQuick3DGeometry *sphereGeometry READ sphereGeometry NOTIFY sphereChanged)
    Q_PROPERTY(QQuick3DTextureData *sphereTexture READ sphereTexture CONSTANT)
    Q_PROPERTY(QQuick3DGeometry *markerGeometry READ markerGeometry NOTIFY sphereChanged)
    Q_PROPERTY(QQuick3DTextureData *hotspotTexture READ hotspotTexture CONSTANT)
    Q_PROPERTY(QColor activeColor READ activeColor NOTIFY sphereChanged)
    Q_PROPERTY(QQuick3DGeometry *billboardQuad READ billboardQuad CONSTANT)
    Q_PROPERTY(bool hasOverlays READ hasOverlays NOTIFY overlaysChanged)
    Q_PROPERTY(bool turning READ isTurning NOTIFY turningChanged)
public:
    static constexpr double START_PAN = 45;
    static constexpr double START_TILT = 30;
    // How long the camera must stay put before the view counts as resting.
    static constexpr int REST_MS = 150;

    explicit BubbleScene(QObject *parent = nullptr);
    ~BubbleScene() override;

    // The 3D view that draws this scene; it is asked to draw again after every change.
    void setView(QQuickItem *view);
    QQuickItem *view() const { return _view; }
    void showView();
    // Hides the view after it has drawn one frame of the scene as it is now: the engine lets go of
    // the textures of a cleared scene only at the end of a frame drawn without them.
    void hideView();

    double pan() const { return _pan; }
    double tilt() const { return _tilt; }
    double distance() const { return _distance; }
    void setOrbit(double pan, double tilt);
    QVector3D cameraPosition() const;
    QQuaternion cameraRotation() const;

    double zoom() const { return _zoom; }
    void setZoom(double zoom);
    double clipNear() const { return 10; }
    double clipFar() const { return 10000; }

    // The largest texture side the GPU takes; the textures it is given must fit.
    void setMaxTextureSide(int side) { _maxTextureSide = qMax(1, side); }
    int maxTextureSide() const { return _maxTextureSide; }

    // Makes the sphere with the texture (the picture after the power-of-two rule) and the marker material.
    void build(const TexturePixels &texture, const QColor &activeColor);
    // Drops the sphere, its texture, the marker mesh and material and every marker, line and billboard.
    void clear();
    // Gives the sphere a texture anew (the area tool's rectangle, or the clean picture back).
    void setTexture(const TexturePixels &texture);
    QColor activeColor() const { return _activeColor; }
    QQuick3DGeometry *billboardQuad() const;

    // The markers, lines and billboards that the tools put into the scene, placed in the bubble view's
    // own frame. Each returns its handle for removeObject(); none before the view exists.
    QObject *addMarker(const QVector3D &at);
    QObject *addLine(const QVector3D &from, const QVector3D &to);
    QObject *addBillboard(const QImage &bitmap, const QVector3D &anchor, double width, double height);
    void removeObject(QObject *object);
    QList<QObject *> overlays() const;
    // Only markers, lines and billboards have edges to smooth: the sphere, seen from inside, has none.
    bool hasOverlays() const { return !_overlays.isEmpty(); }
    bool isBuilt() const { return _sphere != nullptr; }
    // The camera turned or zoomed within the last REST_MS.
    bool isTurning() const { return _turning; }
    const QImage &texture() const { return _texture.image; }

    QQuick3DGeometry *sphereGeometry() const;
    QQuick3DTextureData *sphereTexture() const { return _sphereTexture; }
    QQuick3DGeometry *markerGeometry() const;
    QQuick3DTextureData *hotspotTexture() const { return _hotspotTexture; }

    // What the camera sees through a point of the view (view pixels); none off the sphere.
    std::optional<SpherePicking::Hit> pick(QPointF viewPoint, QSizeF viewSize) const;

Q_SIGNALS:
    void cameraChanged();
    void zoomChanged();
    void sphereChanged();
    void overlaysChanged();
    void turningChanged();

private:
    void redraw();
    void cameraMoved();
    void frameSwapped_Handler();
    QObject *createInScene(const QString &look, const QVariantMap &properties, QObject *owner);
    TexturePixels fitted(const TexturePixels &texture) const;

    QPointer<QQuickItem> _view;
    bool _hidePending = false;
    // Written on the render thread.
    std::atomic_bool _syncedSinceHide{false};
    std::atomic_bool _hideFrameShown{false};
    double _pan = START_PAN;
    double _tilt = START_TILT;
    double _distance;
    double _zoom;
    int _maxTextureSide = 4096;
    QQuick3DTextureData *_sphereTexture;
    QQuick3DTextureData *_hotspotTexture;

    TexturePixels _texture;
    TexturePixels _hotspot;
    QQuick3DGeometry *_sphere = nullptr;
    QQuick3DGeometry *_marker = nullptr;
    QColor _activeColor;
    QList<QPointer<QObject>> _overlays;
    QHash<QString, QQmlComponent *> _looks;
    bool _turning = false;
    QTimer _rest;
};
