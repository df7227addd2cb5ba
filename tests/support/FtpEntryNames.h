#pragma once

#include "config/ScannerRecords.h"

#include <QStringList>

// The file names of a listing, in its order, so that a test compares a listing in one line.
QStringList entryNames(const QList<FtpEntry> &entries);
