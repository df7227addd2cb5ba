#pragma once

#include "locale/LocalePackage.h"

#include <QHash>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A locale package (en_US, or another locale with en_US for what it lacks), read once, that the
// registry holds while the fixture lives.
class LocaleFixture
{
public:
    // The bundles installed beside the binaries: the texts the app shows.
    LocaleFixture();
    // The bundles under a folder of the test's own ("": the installed ones), in `locale`.
    explicit LocaleFixture(const QString &bundleRoot, const QString &locale = QStringLiteral("en_US"));
    // A bundle that holds just these texts.
    explicit LocaleFixture(const QHash<QString, QString> &texts);
    ~LocaleFixture();
    LocaleFixture(const LocaleFixture &) = delete;
    LocaleFixture &operator=(const LocaleFixture &) = delete;

    // Stores the package in the registry again (after a reset of the registry).
    void publish();
    LocalePackage &package() { return _package; }

private:
    void load(const QString &bundleRoot, const QString &locale = QStringLiteral("en_US"));

    std::unique_ptr<QTemporaryDir> _written;
    LocalePackage _package;
};
