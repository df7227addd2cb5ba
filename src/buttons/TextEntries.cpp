/*
 * Wraps each text in a map under "text", keeping order and duplicates.
 */
#include "buttons/TextEntries.h"

#include <QVariantMap>

QVariantList textEntries(const QStringList &texts)
{
    QVariantList entries;
    for (const QString &text : texts)
        entries << QVariantMap{{QStringLiteral("text"), text}};
    return entries;
}
