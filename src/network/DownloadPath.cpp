/*
 * Joins the configured folder name to the documents location and appends a file name stripped of
 * separators, so that a download's path is a direct child of that folder.
 */
#include "network/DownloadPath.h"

#include "config/DynamicConfig.h"

#include <QDir>
#include <QStandardPaths>

namespace DownloadPath
{
QString folder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString root = DynamicConfig::instance()->text(QStringLiteral("appRootDirName"));
    const QString base = QDir::cleanPath(documents);
    // cleanPath resolves "..", so a root of "../x" no longer starts with the base and falls back
    // to it. The added "/" keeps a sibling such as "Documents2" from matching "Documents".
    const QString joined = QDir::cleanPath(base + QLatin1Char('/') + root);
    // The folder name is ours, but a root that climbs out still must not take the files along.
    return joined == base || joined.startsWith(base + QLatin1Char('/')) ? joined : base;
}

QString safeFileName(const QString &filename)
{
    QString safe = filename;
    for (QChar &c : safe) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe.prepend(QLatin1Char('_'));
    return safe;
}

QString localFile(const QString &filename)
{
    return folder() + QLatin1Char('/') + safeFileName(filename);
}
} // namespace DownloadPath
