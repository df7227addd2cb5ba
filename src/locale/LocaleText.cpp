/*
 * Fetches the package from the registry on each call, so a text asked for again after publication
 * is found.
 */
#include "locale/LocaleText.h"

#include "config/DynamicConfig.h"
#include "locale/LocalePackage.h"

QString localeText(const QString &key)
{
    const auto *package =
        qobject_cast<LocalePackage *>(DynamicConfig::instance()->object(QStringLiteral("localePackage")));
    return package ? package->lookup(QStringLiteral("qv_localization"), key) : QString();
}
