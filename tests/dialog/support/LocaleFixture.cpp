/*
 * Writes the given texts to a temporary en_US bundle, loads them through the real locale package
 * and publishes that package in the config registry. The object must outlive each use of the
 * texts, because the registry holds only a plain pointer.
 */
#include "support/LocaleFixture.h"

#include "config/DynamicConfig.h"
#include "locale/LocalePackage.h"

#include <QDir>
#include <QFile>
#include <QtTest>

LocaleFixture::LocaleFixture(const QHash<QString, QString> &texts)
{
    QDir(_folder.path()).mkpath(QStringLiteral("en_US"));
    QFile file(_folder.filePath(QStringLiteral("en_US/qv_localization.txt")));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the test bundle");
    for (auto it = texts.begin(); it != texts.end(); ++it)
        file.write((it.key() + QStringLiteral(" = ") + it.value() + QLatin1Char('\n')).toUtf8());
    file.close();

    LocalePackage::setBundleRoot(_folder.path());
    _package = new LocalePackage;
    _package->setLocaleChain({QStringLiteral("en_US")});
    bool done = false;
    _package->requestBundles({{QStringLiteral("en_US"), QStringLiteral("qv_localization")}},
                             [&done](bool) { done = true; });
    // The callback may come later from the event loop, so the constructor waits up to two seconds
    // before it publishes.
    if (!QTest::qWaitFor([&done] { return done; }, 2000))
        qFatal("the test bundle was not read");
    publish();
}

void LocaleFixture::publish()
{
    DynamicConfig::instance()->setValue(QStringLiteral("localePackage"),
                                        QVariant::fromValue<QObject *>(_package));
}

LocaleFixture::~LocaleFixture()
{
    // The registry entry is replaced before the delete, so that no lookup finds a deleted package.
    DynamicConfig::instance()->setValue(QStringLiteral("localePackage"), QVariantMap());
    delete _package;
}
