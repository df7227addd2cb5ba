#pragma once

#include <QString>

// A path as an FTP client names it, held inside one drive's folder. ".." may climb only as far as
// the drive's root, and links that lead out of the drive count as outside.
struct FtpPath {
    bool inside = false;
    QString clean; // "/" and the segments, as the fault switches name paths
    QString local; // the file or folder on disk

    static FtpPath resolve(const QString &driveRoot, const QString &clientPath);
};
