#pragma once

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSize>

class QImage;
class QQuick3DGeometry;
class QQuick3DTextureData;

// The least that shows a panorama: a window of its own with a bare Quick 3D view of a textured sphere
// seen from inside (radius, segments and camera orbit as the bubble view's), and nothing else: no 2D UI,
// no frame loop, no tools. What a frame of it costs is the floor of a frame of the bubble view.
class SphereFloorWindow
{
public:
    // `texture` is the RGBA8888 picture as it goes to the GPU (power-of-two sides).
    SphereFloorWindow(const QSize &size, const QImage &texture, double fieldOfView);
    ~SphereFloorWindow();

    // Empty when the view was made; else why not.
    QString error() const { return _error; }
    QQuickWindow *window() { return &_window; }
    // Turns the camera as the bubble view's orbit would (degrees).
    void setOrbit(double pan, double tilt);
    // New pixels for the sphere, uploaded with the next frame.
    void setTexture(const QImage &texture);

private:
    QQuickWindow _window;
    QQmlEngine _engine;
    QQuick3DGeometry *_sphere = nullptr;
    QQuick3DTextureData *_texture = nullptr;
    QObject *_camera = nullptr;
    QString _error;
};
