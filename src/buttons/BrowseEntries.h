#pragma once

#include "config/ScannerRecords.h"

#include <QStringList>

// The texts that the browse rows offer for the entries of a folder listing.
namespace BrowseEntries
{
// Drops exactly one trailing "/", so a folder is written as its listing request expects it.
QString checkStringUrl(const QString &text);
// Sub-folders as full paths below `selectedFolder` ("" is the drive's root: the names alone).
QStringList folderPaths(const QList<FtpEntry> &entries, const QString &selectedFolder);
// A listing's sub-folders without the scanner's work folder ".temp".
QList<FtpEntry> withoutTemp(const QList<FtpEntry> &folders);
// Scan and project names as the listing gives them.
QStringList names(const QList<FtpEntry> &entries);
} // namespace BrowseEntries
