/*
 * Turns a point of the view into a ray from the orbit camera and solves for where that ray leaves
 * the sphere. The hit is then handed to SphereLayout for its texture point. Everything stays in
 * the left-handed frame, so no result may pass through toScene() on the way.
 */
#include "bubble/SpherePicking.h"

#include "bubble/SphereLayout.h"

#include <cmath>
#include <numbers>

namespace SpherePicking
{
std::optional<Hit> pick(const Camera &camera, QPointF viewPoint, QSizeF viewSize, double radius)
{
    if (viewSize.width() <= 0 || viewSize.height() <= 0)
        return std::nullopt;
    const QVector3D eye = SphereLayout::orbitPosition(camera.pan, camera.tilt, camera.distance);
    // A camera at the origin has no direction to look back along, so it looks along +z.
    const QVector3D forward = eye.isNull() ? QVector3D(0, 0, 1) : -eye.normalized();
    QVector3D right = QVector3D::crossProduct(QVector3D(0, 1, 0), forward);
    if (right.isNull())
        right = QVector3D(1, 0, 0); // straight up or down: any right will do
    right.normalize();
    const QVector3D up = QVector3D::crossProduct(forward, right);

    // Dividing by 360 takes half the angle: 90 degrees gives a tangent of 1.
    const double tanHalf = std::tan(camera.fieldOfView * std::numbers::pi / 360);
    const double aspect = viewSize.width() / viewSize.height();
    const double x = (2 * viewPoint.x() / viewSize.width() - 1) * tanHalf * aspect;
    // Pixels count downward while up is positive, hence the flipped sign.
    const double y = (1 - 2 * viewPoint.y() / viewSize.height()) * tanHalf;
    const QVector3D ray = (forward + right * float(x) + up * float(y)).normalized();

    // |eye + t ray| = radius; from inside the far root is the one hit.
    const double b = QVector3D::dotProduct(eye, ray);
    // Negative while the eye is inside, which makes the discriminant positive and the far root lie
    // ahead.
    const double c = double(eye.lengthSquared()) - radius * radius;
    const double discriminant = b * b - c;
    if (discriminant < 0)
        return std::nullopt;
    const double t = -b + std::sqrt(discriminant);
    if (t <= 0)
        return std::nullopt;
    Hit hit;
    hit.point = eye + ray * float(t);
    const QPointF uv = SphereLayout::textureCoordinates(hit.point);
    hit.u = uv.x();
    hit.v = uv.y();
    return hit;
}
} // namespace SpherePicking
