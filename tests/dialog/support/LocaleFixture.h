#pragma once

#include <QHash>
#include <QString>
#include <QTemporaryDir>

class LocalePackage;

// A locale package with the given en_US texts, read from a bundle file of its own and put in the registry.
class LocaleFixture
{
public:
    explicit LocaleFixture(const QHash<QString, QString> &texts);
    ~LocaleFixture();

    // Stores the package in the registry again (after a reset of the registry).
    void publish();

private:
    QTemporaryDir _folder;
    LocalePackage *_package = nullptr;
};
