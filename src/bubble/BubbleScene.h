#pragma once

#include "bubble/SpherePicking.h"
#include "bubble/TexturePixels.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuaternion>
#include <QQuick3DGeometry>
#include <QQuick3DTextureData>
#include <QVector3D>

class QQuickItem;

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
    Q_PROPERTY(QQuick3DTextureData *sphereTexture READ sphereTexture NOTIFY sphereChanged)
    Q_PROPERTY(QQuick3DGeometry *markerGeometry READ markerGeometry NOTIFY sphereChanged)
    Q_PROPERTY(QQuick3DTextureData *hotspotTexture READ hotspotTexture NOTIFY sphereChanged)
public:
    static constexpr double START_PAN = 45;
    static constexpr double START_TILT = 30;

    explicit BubbleScene(QObject *parent = nullptr);
    ~BubbleScene() override;

    // The 3D view that draws this scene; it is asked to draw again after every change.
    void setView(QQuickItem *view) { _view = view; }
    QQuickItem *view() const { return _view; }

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

    // The largest texture side the GPU takes; textures are scaled down to it.
    void setMaxTextureSide(int side) { _maxTextureSide = qMax(1, side); }
    int maxTextureSide() const { return _maxTextureSide; }

    // Makes the sphere with the picture (after the power-of-two rule) and the marker material.
    void build(const TexturePixels &picture, const QColor &activeColor);
    // Drops the sphere, its texture and the marker mesh and material.
    void clear();
    bool isBuilt() const { return _sphere != nullptr; }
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

private:
    void redraw();

    QPointer<QQuickItem> _view;
    double _pan = START_PAN;
    double _tilt = START_TILT;
    double _distance;
    double _zoom;
    int _maxTextureSide = 4096;

    TexturePixels _texture;
    TexturePixels _hotspot;
    QQuick3DGeometry *_sphere = nullptr;
    QQuick3DGeometry *_marker = nullptr;
    QQuick3DTextureData *_sphereTexture = nullptr;
    QQuick3DTextureData *_hotspotTexture = nullptr;
};
