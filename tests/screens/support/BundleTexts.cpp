/*
 * Builds and loads a locale package on the first call for a locale, then publishes it in the
 * dynamic config; later calls publish the kept package again.
 */
#include "BundleTexts.h"

#include "config/DynamicConfig.h"
#include "locale/LocalePackage.h"

#include <QMap>
#include <QtTest>

#include <memory>

void BundleTexts::install(const QString &locale)
{
    // The config gets a bare pointer, so this map keeps the packages alive.
    static QMap<QString, std::shared_ptr<LocalePackage>> loaded;
    std::shared_ptr<LocalePackage> &package = loaded[locale];
    if (!package) {
        package = std::make_shared<LocalePackage>();
        bool finished = false;
        const QString english = QStringLiteral("en_US");
        package->setLocaleChain(locale == english ? QStringList{english} : QStringList{locale, english});
        QList<LocalePackage::BundleRequest> files{{locale, QStringLiteral("qv_localization")}};
        if (locale != english)
            files.append({english, QStringLiteral("qv_localization")});
        package->requestBundles(files, [&finished](bool) { finished = true; });
        // Runs the event loop until the callback reports; a timeout returns before anything is
        // published.
        QTRY_VERIFY(finished);
    }
    DynamicConfig::instance()->setValue(QStringLiteral("localePackage"),
                                        QVariant::fromValue<QObject *>(package.get()));
}
