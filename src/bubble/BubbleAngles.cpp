/*
 * Converts between texture points and scanner angles by fixed formulas, without state; in the
 * inverse functions an elevation above 180 selects the right half of the picture.
 */
#include "bubble/BubbleAngles.h"

#include "bubble/SphereLayout.h"

namespace BubbleAngles
{
Angles twoFace(double u, double v)
{
    if (u <= 0.5)
        return {360 * u, 180 - 180 * v};
    // For example, (0.75, 0.25) gives azimuth 90 and elevation 225, which the inverse turns back
    // into 0.5 + 90 / 360 and 45 / 180.
    return {360 * (u - 0.5), 180 + 180 * v};
}

Angles plain(double u, double v)
{
    return {360 * u, 180 - 180 * v};
}

double calculatePOSX(double azimuth, double elevation)
{
    return elevation > 180 ? 0.5 + azimuth / 360 : azimuth / 360;
}

double calculatePOSY(double azimuth, double elevation)
{
    Q_UNUSED(azimuth);
    return elevation > 180 ? (elevation - 180) / 180 : 1 - elevation / 180;
}

QVector3D calculateCoordinates(double U, double V, double radius)
{
    return SphereLayout::direction(U, V) * float(radius - 100);
}
} // namespace BubbleAngles
