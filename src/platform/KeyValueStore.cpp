/*
 * Keeps items in an INI file under the app's data location, opening it through a new QSettings
 * object on each call.
 */
#include "platform/KeyValueStore.h"

#include <QSettings>
#include <QStandardPaths>

QString KeyValueStore::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/store.ini");
}

QByteArray KeyValueStore::value(const QString &item)
{
    const QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(item).toByteArray();
}

void KeyValueStore::setValue(const QString &item, const QByteArray &value)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(item, value);
    // Writes the change out before returning, so a later read finds it in the file.
    settings.sync();
}
