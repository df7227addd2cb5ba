/*
 * Maps between texture points, directions and the engine's frame, places the orbit camera and
 * chooses texture sizes. direction() and textureCoordinates() are inverses away from the poles and
 * the seam, so a change to one needs the matching change in the other. The functions keep no
 * state.
 */
#include "bubble/SphereLayout.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double pi = std::numbers::pi;

double radians(double degrees)
{
    return degrees * pi / 180;
}

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Comparing with half of n keeps the doubling from overflowing; 5000 gives 4096, and anything
// below 2 gives 1.
int largestPowerOfTwoAtMost(int n)
{
    int p = 1;
    while (p <= n / 2)
        p *= 2;
    return p;
}
} // namespace

namespace SphereLayout
{
QVector3D direction(double u, double v)
{
    // At half height, u = 0 points along +x and u = 0.25 along -z.
    const double a = 2 * pi * u, b = pi * v;
    return QVector3D(float(std::cos(a) * std::sin(b)), float(std::cos(b)), float(-std::sin(a) * std::sin(b)));
}

QPointF textureCoordinates(const QVector3D &d)
{
    const double length = d.length();
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const double v = std::acos(std::clamp(double(d.y()) / length, -1.0, 1.0)) / pi;
    double u = std::atan2(-double(d.z()), double(d.x())) / (2 * pi);
    if (u < 0)
        u += 1;
    // A tiny negative u plus 1 can round to exactly 1, which is outside the promised range.
    if (u >= 1)
        u = 0;
    return QPointF(u, v);
}

QVector3D toScene(const QVector3D &p)
{
    return QVector3D(p.x(), p.y(), -p.z());
}

QVector3D fromScene(const QVector3D &p)
{
    // Mirroring z twice restores it, so the same step serves both ways.
    return toScene(p);
}

QVector3D orbitPosition(double pan, double tilt, double distance)
{
    const double p = radians(pan), t = radians(tilt);
    return QVector3D(float(distance * std::sin(p) * std::cos(t)), float(distance * std::sin(t)),
                     float(distance * std::cos(p) * std::cos(t)));
}

QQuaternion lookAtOrigin(const QVector3D &scenePosition)
{
    // An engine camera looks along its local -z, so its local z points from the origin to it.
    return QQuaternion::fromDirection(scenePosition.normalized(), QVector3D(0, 1, 0));
}

QSize textureSize(const QSize &picture, int maxSide)
{
    const int cap = largestPowerOfTwoAtMost(qMax(1, maxSide));
    if (isPowerOfTwo(picture.width()) && isPowerOfTwo(picture.height()) && picture.width() <= cap &&
        picture.height() <= cap)
        return picture;
    // With a limit of 8192, a picture of 5000 by 2500 becomes 8192 by 8192; with 4096 the square
    // stops there.
    const int longer = qMax(1, qMax(picture.width(), picture.height()));
    int side = 1;
    while (side < longer && side < cap)
        side *= 2;
    return QSize(side, side);
}

QImage autoResizeBitmapData(const QImage &picture, int maxSide)
{
    const QSize size = textureSize(picture.size(), maxSide);
    if (size == picture.size())
        return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace SphereLayout
