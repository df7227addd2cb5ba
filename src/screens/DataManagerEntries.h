#pragma once

#include "config/ScannerRecords.h"

#include <QString>
#include <QVariantList>

// The rows of one listing: its folders first, then its scans, each group in the listing's order. Each
// row is a map with `label` (the name shown), `path` (the full path, no leading "/"), `typ` ("Folder" or
// "Qvs") and, for a scan, `target` (the folder holding it, "" at the root). Project files are not shown.
namespace DataManagerEntries
{
QVariantList fromListing(const FtpFolderRecord &listing);
// The atlas icon of a row.
QString iconOf(const QVariantMap &row);
} // namespace DataManagerEntries
