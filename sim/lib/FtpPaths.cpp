/*
 * Maps a client's path to a path on disk and decides whether it stays in the drive, first by its
 * text, then by where links really lead. Each early return leaves inside false.
 */
#include "FtpPaths.h"

#include <QFileInfo>
#include <QStringList>

FtpPath FtpPath::resolve(const QString &driveRoot, const QString &clientPath)
{
    FtpPath result;
    if (driveRoot.isEmpty() || clientPath.contains(QChar(0)))
        return result;
    QStringList kept;
    for (const QString &segment : clientPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String("..")) {
            if (kept.isEmpty())
                return result;
            kept.removeLast();
            continue;
        }
        kept.append(segment);
    }
    result.clean = QLatin1Char('/') + kept.join(QLatin1Char('/'));
    result.local = kept.isEmpty() ? driveRoot : driveRoot + result.clean;
    const QFileInfo info(result.local);
    // exists() follows links, so a link with a missing target needs isSymLink; its canonical path
    // is empty and it is refused.
    if (info.exists() || info.isSymLink()) {
        const QString root = QFileInfo(driveRoot).canonicalFilePath();
        const QString target = info.canonicalFilePath();
        // The added slash keeps "/r/usb10" from passing as part of "/r/usb1".
        if (root.isEmpty() || target.isEmpty() ||
            (target != root && !target.startsWith(root + QLatin1Char('/'))))
            return result;
    }
    // A path that does not exist also gets here, so callers must check existence themselves.
    result.inside = true;
    return result;
}
