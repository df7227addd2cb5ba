#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A throw-away bundle root with one folder per locale, for the missing- and odd-file cases.
class BundleFolder
{
public:
    QString path() const { return _dir.path(); }
    void write(const QString &locale, const QByteArray &content) const;

private:
    QTemporaryDir _dir;
};
