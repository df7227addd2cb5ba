#pragma once

#include <QPointF>
#include <QSizeF>
#include <QVector3D>

#include <optional>

// Picking of the sphere from inside, by arithmetic: the engine's own pick does not report faces seen
// from behind. All in the bubble view's frame (see SphereLayout).
namespace SpherePicking
{
struct Hit {
    double u = 0;
    double v = 0;
    QVector3D point; // where the ray meets the sphere
};

struct Camera {
    double pan = 0;
    double tilt = 0;
    double distance = 0;
    double fieldOfView = 0; // vertical, degrees
};

// The ray from the camera through `viewPoint` (pixels within a view of `viewSize`) against the sphere of
// `radius` around the origin; none when the camera stands outside it and the ray misses.
std::optional<Hit> pick(const Camera &camera, QPointF viewPoint, QSizeF viewSize, double radius);
} // namespace SpherePicking
