#pragma once

#include "localstore/LocalStore.h"

#include <QLocale>
#include <QObject>
#include <QStringList>

class LocalePackage;

// Decides the locale chain once per run, has every bundle read, parks the package in the registry's
// "localePackage" and raises "languagePackageLoadComplete", whether or not the files could be read.
class localeController : public QObject
{
    Q_OBJECT
public:
    static inline const QStringList SUPPORTED_LOCALES = {QStringLiteral("en_US"), QStringLiteral("de_DE"),
                                                         QStringLiteral("it_IT"), QStringLiteral("es_ES"),
                                                         QStringLiteral("ru_RU")};
    static inline const QString FALLBACK_LOCALE = QStringLiteral("en_US");
    static inline const QString BUNDLE_NAME = QStringLiteral("qv_localization");

    // `devicePreferences`: the device's preferred languages, most wanted first.
    explicit localeController(const QStringList &devicePreferences = QLocale::system().uiLanguages(),
                              QObject *parent = nullptr);

    LocalePackage *package() const { return _package; }

    // The chain for a stored `language` item ("" or anything outside "0".."4" means none stored).
    static QStringList localeChain(const QString &storedLanguage, const QStringList &devicePreferences);

private:
    void bundlesLoaded();

    LocalStore _store;
    LocalePackage *_package;
};
