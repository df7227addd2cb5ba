/*
 * Fixes the locale chain from the stored language or else the device preferences, then starts
 * reading the bundles. Once the last file has been tried, the package is put in the registry and
 * the event follows.
 */
#include "locale/localeController.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "locale/LocaleOrdering.h"
#include "locale/LocalePackage.h"

namespace
{
// The bundles are read in this order whatever the chain.
const QStringList kReadOrder = {QStringLiteral("en_US"), QStringLiteral("it_IT"), QStringLiteral("de_DE"),
                                QStringLiteral("es_ES"), QStringLiteral("ru_RU")};
} // namespace

localeController::localeController(const QStringList &devicePreferences, QObject *parent)
    : QObject(parent), _package(new LocalePackage(this))
{
    _package->setLocaleChain(
        localeChain(_store.getLocalStoreData(QStringLiteral("language")), devicePreferences));

    QList<LocalePackage::BundleRequest> files;
    // Each supported locale is requested, not just those in the chain.
    for (const QString &locale : kReadOrder)
        files.append({locale, BUNDLE_NAME});
    // The package is a child of this object, so its queued steps end with it and do not outlive
    // the captured pointer.
    _package->requestBundles(files, [this](bool) { bundlesLoaded(); });
}

QStringList localeController::localeChain(const QString &storedLanguage, const QStringList &devicePreferences)
{
    // Texts are compared exactly, so "01" or " 1" count as not stored.
    static const QStringList kIndexTexts = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                            QStringLiteral("3"), QStringLiteral("4")};
    const qsizetype index = kIndexTexts.indexOf(storedLanguage);
    if (index < 0)
        return orderLocales(SUPPORTED_LOCALES, devicePreferences, FALLBACK_LOCALE);
    // The stored number is a position in SUPPORTED_LOCALES: "1" gives "de_DE", "en_US". Reordering
    // that list would change the meaning of values already stored.
    return orderLocales(SUPPORTED_LOCALES, {SUPPORTED_LOCALES.at(index)}, FALLBACK_LOCALE);
}

void localeController::bundlesLoaded()
{
    DynamicConfig::instance()->setValue(QStringLiteral("localePackage"),
                                        QVariant::fromValue<QObject *>(_package));
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE);
}
