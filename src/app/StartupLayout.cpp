#include "app/StartupLayout.h"

#include <cmath>

namespace StartupLayout
{

PlatformFacts platformFacts(const QString &manufacturer, const QString &osText, const QString &androidOsName,
                            const QString &androidOsVersion, const QString &packageId)
{
    if (manufacturer == ANDROID_MANUFACTURER)
        return {QStringLiteral("Android/data/") + packageId + QLatin1Char('/'), androidOsName,
                androidOsVersion};
    // iOS prefixes its version with 10 characters ("iPhone OS ").
    return {QStringLiteral("qv/"), QStringLiteral("IOS"), osText.mid(10)};
}

int ios7Fix(const QString &osText)
{
    return osText.size() > 10 && osText.at(10) == QLatin1Char('7') ? 40 : 0;
}

double layoutScale(double dpi, double contentScaleFactor, bool isTablet)
{
    const double divisor = isTablet ? 264.0 : 326.0;
    const double d = contentScaleFactor > 0 ? std::floor(dpi / contentScaleFactor) : 0.0;
    // A DPI that cuts to nothing (unknown, or not a number) would shrink every size to 0: lay out at
    // the design size instead.
    if (!(d >= 1.0))
        return 1.0;
    return d / divisor;
}

} // namespace StartupLayout
