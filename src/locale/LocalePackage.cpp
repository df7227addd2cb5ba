/*
 * Loads bundle files into nested tables and answers text lookups from them along the locale chain.
 * A request runs as a series of queued calls, one file per call, which carry the list, the
 * position and the success flag with them, so several requests can be under way at once. The root
 * folder is shared by all instances.
 */
#include "locale/LocalePackage.h"

#include "locale/BundleReader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

namespace
{
QString &configuredRoot()
{
    static QString root;
    return root;
}
} // namespace

LocalePackage::LocalePackage(QObject *parent) : QObject(parent) {}

QString LocalePackage::bundleRoot()
{
    // An empty configured root means the default, so setting an empty folder restores it. The root
    // is looked up for each file, so a change during a request affects the files still to come.
    if (!configuredRoot().isEmpty())
        return configuredRoot();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/locale");
}

void LocalePackage::setBundleRoot(const QString &folder)
{
    configuredRoot() = folder;
}

QString LocalePackage::lookup(const QString &bundle, const QString &key) const
{
    for (const QString &locale : _chain) {
        const auto bundles = _tables.constFind(locale);
        if (bundles == _tables.constEnd())
            continue;
        const auto table = bundles->constFind(bundle);
        if (table == bundles->constEnd())
            continue;
        const auto text = table->constFind(key);
        // A key with an empty value counts as found and ends the search; later locales are not
        // tried.
        if (text != table->constEnd())
            return *text;
    }
    return QString();
}

void LocalePackage::requestBundles(const QList<BundleRequest> &files, const Completion &completion)
{
    // Queued even for an empty list, so the completion runs only after this call has returned, and
    // then with true. With this object as context, destroying it drops the pending steps and the
    // completion is not called.
    QMetaObject::invokeMethod(
        this, [this, files, completion] { readStep(files, 0, true, completion); }, Qt::QueuedConnection);
}

void LocalePackage::readStep(const QList<BundleRequest> &files, qsizetype index, bool allRead,
                             const Completion &completion)
{
    if (index >= files.size()) {
        completion(allRead);
        return;
    }
    const bool read = readBundle(files.at(index));
    QMetaObject::invokeMethod(
        this,
        [this, files, index, allRead, read, completion] {
            // One failure keeps the flag false but does not stop the rest: with the first of two
            // files missing, the second is still read and the completion gets false.
            readStep(files, index + 1, allRead && read, completion);
        },
        Qt::QueuedConnection);
}

bool LocalePackage::readBundle(const BundleRequest &request)
{
    QFile file(bundleRoot() + QLatin1Char('/') + request.locale + QLatin1Char('/') + request.bundle +
               QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "LocalePackage: cannot open" << file.fileName() << file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qWarning() << "LocalePackage: cannot read" << file.fileName() << file.errorString();
        return false;
    }
    // Replaces the whole table of this locale and bundle; a failed read returns earlier and leaves
    // the previous table in place.
    _tables[request.locale][request.bundle] = parseBundle(bytes);
    return true;
}
