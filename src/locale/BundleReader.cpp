/*
 * Builds the key-to-text table of one bundle in a single pass over its lines.
 */
#include "locale/BundleReader.h"

#include <QStringList>

QHash<QString, QString> parseBundle(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QHash<QString, QString> table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // "a = b = c" gives key "a" and text "b = c"; trimming also removes the "\r" of Windows
        // line ends.
        table.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return table;
}
