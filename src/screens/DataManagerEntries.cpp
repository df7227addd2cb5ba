/*
 * Treats a listing's folders and scans as one numbered sequence and builds the map for a single
 * index on request. rowAt() checks its index against count(), and iconOf() goes by the `typ` that
 * rowAt() wrote.
 */
#include "screens/DataManagerEntries.h"

namespace
{
QString pathOf(const QString &folder, const QString &name)
{
    // "scan" in "a/b" gives "a/b/scan"; at the root it stays "scan", without a slash.
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}
} // namespace

int DataManagerEntries::count(const FtpFolderRecord &listing)
{
    return int(listing.currentFolder.size() + listing.currentFiles.size());
}

QVariantMap DataManagerEntries::rowAt(const FtpFolderRecord &listing, int index)
{
    const QString &folder = listing.selectedFolder;
    const qsizetype folders = listing.currentFolder.size();
    // An index out of range gives an empty map, which the caller can test for.
    if (index < 0 || index >= count(listing))
        return {};
    if (index < folders) {
        const QString &name = listing.currentFolder[index].file;
        return {{QStringLiteral("label"), name},
                {QStringLiteral("path"), pathOf(folder, name)},
                {QStringLiteral("typ"), QStringLiteral("Folder")}};
    }
    // Scans are numbered after the folders: with 3 folders, index 5 is scan 2.
    const QString &name = listing.currentFiles[index - folders].file;
    return {{QStringLiteral("label"), name},
            {QStringLiteral("path"), pathOf(folder, name)},
            {QStringLiteral("target"), folder},
            {QStringLiteral("typ"), QStringLiteral("Qvs")}};
}

QString DataManagerEntries::iconOf(const QVariantMap &row)
{
    return row.value(QStringLiteral("typ")).toString() == QLatin1String("Folder")
               ? QStringLiteral("Folder_close_icon")
               : QStringLiteral("File_qvs_icon");
}
