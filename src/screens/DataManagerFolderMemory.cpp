/*
 * Compares the folder wanted next with the one last asked for, and shortens the shown path for the
 * way back.
 */
#include "screens/DataManagerFolderMemory.h"

std::optional<DataManagerFolderMemory::Request> DataManagerFolderMemory::checkFolder(const QString &folder)
{
    if (!folder.isEmpty())
        _ftpFolderUrl = folder;
    if (_ftpFolderUrl == _oldFtpFolderUrl)
        return std::nullopt;
    _oldFtpFolderUrl = _ftpFolderUrl;
    if (_ftpFolderUrl.isEmpty()) {
        _returnPath.clear();
        return Request{QString(), QString()};
    }
    return Request{_ftpFolderUrl, QLatin1Char('/') + _ftpFolderUrl};
}

QString DataManagerFolderMemory::back()
{
    QString title = ROOT_TITLE;
    const qsizetype cut = _returnPath.lastIndexOf(QLatin1Char('/'));
    if (cut >= 0) {
        // "a/b/c" becomes "a/b" with the title "b"; "a" has no slash and leads to the root.
        _returnPath = _returnPath.left(cut);
        title = _returnPath.mid(_returnPath.lastIndexOf(QLatin1Char('/')) + 1);
    } else {
        _returnPath.clear();
    }
    // Set here because checkFolder("") would keep the old folder on the way back to the root.
    _ftpFolderUrl = _returnPath;
    return title;
}

void DataManagerFolderMemory::driveSwitched()
{
    // With both paths empty, checkFolder("") gives none: the caller orders the new root itself.
    _ftpFolderUrl.clear();
    _oldFtpFolderUrl.clear();
    _returnPath.clear();
}
