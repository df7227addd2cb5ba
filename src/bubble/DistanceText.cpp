/*
 * Converts a distance in metres to the chosen unit and appends the unit's name, or the foot and
 * inch signs.
 */
#include "bubble/DistanceText.h"

#include "bubble/NumberText.h"

#include <cmath>

namespace DistanceText
{
QString text(double d, const QString &unitId, const UnitNames &names)
{
    using NumberText::forceDigits;
    if (unitId == QLatin1String("meter"))
        return forceDigits(d) + names.meter;
    if (unitId == QLatin1String("foot"))
        return forceDigits(d * 3.2808) + names.foot;
    if (unitId == QLatin1String("foot + inch")) {
        // For 2 metres this is 78.74 inches: floor(78.74 / 12) gives 6 feet, and the remainder of
        // 6.74 inches follows.
        const double inches = d * 39.37;
        return QString::number(std::floor(inches / 12), 'f', 0) + QStringLiteral("' ") +
               forceDigits(std::fmod(inches, 12)) + QLatin1Char('"');
    }
    if (unitId == QLatin1String("yards"))
        return forceDigits(d * 1.0936133) + names.yards;
    return QString();
}
} // namespace DistanceText
