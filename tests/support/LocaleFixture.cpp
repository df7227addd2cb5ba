/*
 * Reads locale bundles into one package and stores a pointer to it in the registry, where the code
 * under test finds its texts. All three constructors end in load(), which sets the bundle root,
 * waits for the asynchronous read in the event loop and then publishes. A bundle that cannot be
 * read ends the test run.
 */
#include "support/LocaleFixture.h"

#include "config/DynamicConfig.h"

#include <QDir>
#include <QFile>
#include <QTest>

LocaleFixture::LocaleFixture()
{
    load(QString());
}

LocaleFixture::LocaleFixture(const QString &bundleRoot, const QString &locale)
{
    load(bundleRoot, locale);
}

LocaleFixture::LocaleFixture(const QHash<QString, QString> &texts)
    : _written(std::make_unique<QTemporaryDir>())
{
    // Folder and file name must match the locale and bundle name that load() requests.
    QDir(_written->path()).mkpath(QStringLiteral("en_US"));
    QFile file(_written->filePath(QStringLiteral("en_US/qv_localization.txt")));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the test bundle");
    // Each text becomes one "key = value" line; the lines come in the hash's arbitrary order.
    for (auto it = texts.begin(); it != texts.end(); ++it)
        file.write((it.key() + QStringLiteral(" = ") + it.value() + QLatin1Char('\n')).toUtf8());
    // Closing flushes the texts before load() reads them back.
    file.close();
    load(_written->path());
}

LocaleFixture::~LocaleFixture()
{
    auto *config = DynamicConfig::instance();
    // Clears the entry only if it still points to this package, so that a fixture published later
    // keeps its own.
    if (config->object(QStringLiteral("localePackage")) == &_package)
        config->setValue(QStringLiteral("localePackage"), QVariantMap());
}

void LocaleFixture::load(const QString &bundleRoot, const QString &locale)
{
    // The root is global: it goes back to the installed one once the bundle is read, so that no later
    // package of the test reads from this folder unasked.
    LocalePackage::setBundleRoot(bundleRoot);
    // Kept for the failure message below, which is written after the root has been set back.
    const QString root = LocalePackage::bundleRoot();
    const QString english = QStringLiteral("en_US");
    // With "de_DE" the chain is de_DE, en_US; with "en_US" it has one entry, so the same bundle is
    // not requested twice.
    const QStringList chain = locale == english ? QStringList{english} : QStringList{locale, english};
    _package.setLocaleChain(chain);
    QList<LocalePackage::BundleRequest> files;
    for (const QString &each : chain)
        files.append({each, QStringLiteral("qv_localization")});
    bool done = false;
    bool read = false;
    // The callback writes to locals of this call, so load() must not return before it has run; on
    // a time-out qFatal ends the process instead.
    _package.requestBundles(files, [&done, &read](bool allRead) {
        done = true;
        read = allRead;
    });
    const bool inTime = QTest::qWaitFor([&done] { return done; }, 5000);
    LocalePackage::setBundleRoot(QString());
    if (!inTime || !read)
        qFatal("the %s bundles under %s were not read", qPrintable(locale), qPrintable(root));
    publish();
}

void LocaleFixture::publish()
{
    DynamicConfig::instance()->setValue(QStringLiteral("localePackage"),
                                        QVariant::fromValue<QObject *>(&_package));
}
