/*
 * Writes a locale's text file into the test folder, making its subfolder first because QFile
 * creates none.
 */
#include "support/BundleFolder.h"

#include <QDir>
#include <QFile>

void BundleFolder::write(const QString &locale, const QByteArray &content) const
{
    QDir(_dir.path()).mkpath(locale);
    QFile file(_dir.path() + "/" + locale + "/qv_localization.txt");
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}
