#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Bundle texts per locale and bundle name, looked up along the locale chain.
class LocalePackage : public QObject
{
    Q_OBJECT
public:
    struct BundleRequest {
        QString locale;
        QString bundle;
    };
    // Called once all files of a request were tried; the flag is true when every one was read.
    using Completion = std::function<void(bool allRead)>;

    explicit LocalePackage(QObject *parent = nullptr);

    // The value of the key in the first locale of the chain whose bundle holds it; "" when none does.
    QString lookup(const QString &bundle, const QString &key) const;

    QStringList localeChain() const { return _chain; }
    void setLocaleChain(const QStringList &chain) { _chain = chain; }

    // Reads the files one after the other, each in its own turn of the event loop.
    void requestBundles(const QList<BundleRequest> &files, const Completion &completion);

    // The folder holding one sub-folder per locale; the installation's "locale" folder by default.
    static QString bundleRoot();
    static void setBundleRoot(const QString &folder);

private:
    void readStep(const QList<BundleRequest> &files, qsizetype index, bool allRead,
                  const Completion &completion);
    bool readBundle(const BundleRequest &request);

    QStringList _chain;
    QHash<QString, QHash<QString, QHash<QString, QString>>> _tables; // locale -> bundle -> key -> text
};
