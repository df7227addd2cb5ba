#pragma once

#include <QImage>
#include <QPointF>
#include <QQuaternion>
#include <QSize>
#include <QVector3D>

// Where the picture lies on the sphere and where the camera stands. Directions and points are in the
// bubble view's own frame (left-handed: x right, y up, z away from the viewer) until toScene() turns
// them into the 3D engine's right-handed frame; nothing else mirrors.
namespace SphereLayout
{
inline constexpr double SPHERE_RADIUS = 1000;
inline constexpr int SPHERE_SEGMENTS = 35;
inline constexpr double ORBIT_DISTANCE = 100;

// The direction of texture point (u, v): u 0..1 from the picture's left edge, v 0..1 from its top.
QVector3D direction(double u, double v);
// The texture point that a direction (any length but zero) meets; u in [0, 1).
QPointF textureCoordinates(const QVector3D &direction);

// Our frame into the engine's: z is mirrored.
QVector3D toScene(const QVector3D &point);
QVector3D fromScene(const QVector3D &point);

// The orbit camera at pan and tilt (degrees) around the origin, in our frame.
QVector3D orbitPosition(double pan, double tilt, double distance = ORBIT_DISTANCE);
// The engine rotation of a camera at `scenePosition` looking at the origin with +y up.
QQuaternion lookAtOrigin(const QVector3D &scenePosition);

// The texture's size for a picture: unchanged when both sides are powers of two within maxSide;
// otherwise the square of the smallest power of two not below the longer side, capped at maxSide.
QSize textureSize(const QSize &picture, int maxSide);
// The picture stretched, smoothed, to textureSize() (the picture itself when that is its size).
QImage autoResizeBitmapData(const QImage &picture, int maxSide);
} // namespace SphereLayout
