#pragma once

#include <QString>

#include <optional>

// What the data manager remembers of the folders it asked for: the folder to list next, the one last
// asked for (so a folder is not asked for twice in a row) and the folder shown as the back button sees
// it. Paths have no leading "/"; "" is the drive's root. No bus, no scanner model: the screen applies
// the requests.
class DataManagerFolderMemory
{
public:
    // A listing to order: the folder being listed and the argument of "LIST".
    struct Request {
        QString selectedFolder;
        QString ftpCommandParams; // "" for the root, else "/" and the folder
    };

    // Asks for `folder` ("" keeps the folder to list next as it is); none when that folder is the one
    // last asked for.
    std::optional<Request> checkFolder(const QString &folder);
    // A folder row was tapped: it is the folder shown from now on.
    void enterFolder(const QString &path) { _returnPath = path; }
    // One level up from the folder shown; gives the section title of the new folder ("Root" at the root).
    // The caller then asks for returnPath().
    QString back();
    // Another drive's root was listed: whatever was asked for before was on the old drive.
    void driveSwitched();

    QString ftpFolderUrl() const { return _ftpFolderUrl; }
    QString oldFtpFolderUrl() const { return _oldFtpFolderUrl; }
    QString returnPath() const { return _returnPath; }

    static inline const QString ROOT_TITLE = QStringLiteral("Root");

private:
    QString _ftpFolderUrl;
    QString _oldFtpFolderUrl = QStringLiteral("-"); // so the first request always goes out
    QString _returnPath;
};
