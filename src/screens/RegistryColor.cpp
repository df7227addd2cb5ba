/*
 * Reads a registry slot as a 0xRRGGBB number and returns it opaque.
 */
#include "screens/RegistryColor.h"

#include "config/DynamicConfig.h"

QColor registryColor(const QString &slot)
{
    return QColor::fromRgb(static_cast<QRgb>(DynamicConfig::instance()->number(slot)));
}
