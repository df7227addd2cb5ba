#pragma once

#include "config/ScannerRecords.h"

#include <QString>
#include <QVariantMap>

// The rows of one listing: its folders first, then its scans, each group in the listing's order. Each
// row is a map with `label` (the name shown), `path` (the full path, no leading "/"), `typ` ("Folder" or
// "Qvs") and, for a scan, `target` (the folder holding it, "" at the root). Project files are not shown.
// A row is made when asked for, so a folder of thousands of scans costs only the rows in view.
namespace DataManagerEntries
{
int count(const FtpFolderRecord &listing);
QVariantMap rowAt(const FtpFolderRecord &listing, int index);
// The atlas icon of a row.
QString iconOf(const QVariantMap &row);
} // namespace DataManagerEntries
