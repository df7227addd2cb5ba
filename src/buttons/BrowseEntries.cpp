/*
 * Turns listing entries into row texts, keeping the listing's order.
 */
#include "buttons/BrowseEntries.h"

namespace BrowseEntries
{
QString checkStringUrl(const QString &text)
{
    // A lone "/" becomes empty, and "a//" keeps one slash.
    return text.endsWith(QLatin1Char('/')) ? text.chopped(1) : text;
}

QStringList folderPaths(const QList<FtpEntry> &entries, const QString &selectedFolder)
{
    QStringList out;
    // Folder "scans" with entry "hall" gives "scans/hall"; a trailing slash on the folder would be
    // doubled.
    for (const FtpEntry &entry : entries)
        out << (selectedFolder.isEmpty() ? entry.file : selectedFolder + QLatin1Char('/') + entry.file);
    return out;
}

QList<FtpEntry> withoutTemp(const QList<FtpEntry> &folders)
{
    QList<FtpEntry> out;
    for (const FtpEntry &entry : folders) {
        // Only the exact name is dropped; ".temp2" stays.
        if (entry.file != QLatin1String(".temp"))
            out << entry;
    }
    return out;
}

QStringList names(const QList<FtpEntry> &entries)
{
    QStringList out;
    for (const FtpEntry &entry : entries)
        out << entry.file;
    return out;
}
} // namespace BrowseEntries
