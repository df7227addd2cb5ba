#pragma once

#include "config/ScannerRecords.h"

#include <QString>

// Expected scan time that the progress estimate counts on, written whenever a scan line goes out.
namespace ScanTime
{
// Seconds the scanner takes added to its margin: the `time` of the first resolution entry that
// matches both id and quality (fraction cut), -1 when none does, plus 20.
int expectedSeconds(const ResolutionsRecord &resolutions, const QString &resolutionId,
                    const QString &quality);
} // namespace ScanTime
