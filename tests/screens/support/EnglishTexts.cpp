/*
 * Loads the bundle once per process into a static package and puts that package into the registry
 * on each call, since a reset registry has lost it.
 */
#include "EnglishTexts.h"

#include "config/DynamicConfig.h"
#include "locale/LocalePackage.h"

#include <QObject>
#include <QtTest>

void EnglishTexts::install()
{
    static LocalePackage package;
    static bool done = false;
    if (!done) {
        bool finished = false;
        package.setLocaleChain({QStringLiteral("en_US")});
        package.requestBundles({{QStringLiteral("en_US"), QStringLiteral("qv_localization")}},
                               [&finished](bool) { finished = true; });
        // Runs the event loop until the callback has come; on a timeout done stays false.
        QTRY_VERIFY(finished);
        done = true;
    }
    DynamicConfig::instance()->setValue(QStringLiteral("localePackage"),
                                        QVariant::fromValue<QObject *>(&package));
}
