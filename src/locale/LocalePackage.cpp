#include "locale/LocalePackage.h"

LocalePackage::LocalePackage(QObject *parent) : QObject(parent) {}

QString LocalePackage::lookup(const QString &, const QString &) const
{
    return QString();
}
