#pragma once

#include <QString>

// The distance billboard's text in the scanner's unit (`currentUnitID` of the units record).
namespace DistanceText
{
// The locale's short unit names.
struct UnitNames {
    QString meter, foot, yards;
};

// d in metres; "" for a unit id it does not know.
QString text(double d, const QString &unitId, const UnitNames &names);
} // namespace DistanceText
