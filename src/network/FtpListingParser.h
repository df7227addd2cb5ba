#pragma once

#include "config/ScannerRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Turns the Unix-style lines of a listing into the folder, scan and project lists of the listing
// record. A line split across two arrivals is kept until its end comes.
class FtpListingParser
{
public:
    void feed(QByteArrayView bytes, FtpFolderRecord &folder);
    // The data connection has closed: a last line without its line end still counts.
    void finish(FtpFolderRecord &folder);
    void reset() { _pending.clear(); }

    // One line of the long listing form; none for any other line.
    static std::optional<FtpEntry> parseLine(const QString &line);
    // Files into the scan or project list, folders into the folder list; hidden names and other
    // files are left out.
    static void add(const FtpEntry &entry, FtpFolderRecord &folder);

private:
    void takeLine(qsizetype start, qsizetype end, FtpFolderRecord &folder);

    QByteArray _pending;
};
