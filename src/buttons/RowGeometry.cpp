/*
 * Takes the stage size and scale from the registry as a copy, and rounds sizes.
 */
#include "buttons/RowGeometry.h"

#include "config/DynamicConfig.h"

#include <cmath>

RowGeometry RowGeometry::current()
{
    const DynamicConfig *config = DynamicConfig::instance();
    return {config->number(QStringLiteral("StageWidth")), config->number(QStringLiteral("StageHeight")),
            config->number(QStringLiteral("scale"))};
}

double RowGeometry::round(double value)
{
    // 2.5 becomes 3 and -2.5 becomes -2, where std::round() would give -3.
    return std::floor(value + 0.5);
}
