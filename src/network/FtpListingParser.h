#pragma once

#include "config/ScannerRecords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Turns the Unix-style lines of a listing into the folder, scan and project lists of the listing
// record. A line split across two arrivals is kept until its end comes.
class FtpListingParser
{
public:
    // No folder of a real scanner comes near these; past them the listing is refused.
    static constexpr int kMaxEntries = 50000;
    static constexpr qsizetype kMaxKeptBytes = 8 * 1024 * 1024;

    void feed(QByteArrayView bytes, FtpFolderRecord &folder);
    // The data connection has closed: a last line without its line end still counts.
    void finish(FtpFolderRecord &folder);
    void reset();
    // More entries came than the caps allow; the lists hold the first ones only.
    bool overflowed() const { return _overflowed; }

    // One line of the long listing form; none for any other line.
    static std::optional<FtpEntry> parseLine(const QString &line);
    // Files into the scan or project list, folders into the folder list; hidden names and other
    // files are left out.
    static void add(FtpEntry entry, FtpFolderRecord &folder);

private:
    // The fields of a listing line, in the line's text.
    struct LineFields {
        QStringView type, perms, items, owner, group, size, date, file;
    };

    static std::optional<LineFields> matchLine(QStringView line);
    void takeLine(qsizetype start, qsizetype end, FtpFolderRecord &folder);
    FtpEntry entryFrom(const LineFields &fields);

    QByteArray _pending;
    qsizetype _keptBytes = 0;
    bool _overflowed = false;
    FtpEntry _previous;
};
