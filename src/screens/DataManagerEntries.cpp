#include "screens/DataManagerEntries.h"

#include <QVariantMap>

namespace
{
QString pathOf(const QString &folder, const QString &name)
{
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}
} // namespace

QVariantList DataManagerEntries::fromListing(const FtpFolderRecord &listing)
{
    const QString &folder = listing.selectedFolder;
    QVariantList rows;
    rows.reserve(listing.currentFolder.size() + listing.currentFiles.size());
    for (const FtpEntry &entry : listing.currentFolder) {
        rows.append(QVariantMap{{QStringLiteral("label"), entry.file},
                                {QStringLiteral("path"), pathOf(folder, entry.file)},
                                {QStringLiteral("typ"), QStringLiteral("Folder")}});
    }
    for (const FtpEntry &entry : listing.currentFiles) {
        rows.append(QVariantMap{{QStringLiteral("label"), entry.file},
                                {QStringLiteral("path"), pathOf(folder, entry.file)},
                                {QStringLiteral("target"), folder},
                                {QStringLiteral("typ"), QStringLiteral("Qvs")}});
    }
    return rows;
}

QString DataManagerEntries::iconOf(const QVariantMap &row)
{
    return row.value(QStringLiteral("typ")).toString() == QLatin1String("Folder")
               ? QStringLiteral("Folder_close_icon")
               : QStringLiteral("File_qvs_icon");
}
