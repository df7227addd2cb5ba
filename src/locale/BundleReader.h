#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Parses a locale bundle file: UTF-8 with an optional byte-order mark, one "key = value" per line,
// split at the first "=", both sides trimmed; lines without "=" are skipped; a later line wins.
QHash<QString, QString> parseBundle(const QByteArray &bytes);
