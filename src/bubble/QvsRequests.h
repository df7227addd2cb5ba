#pragma once

#include <QString>

struct ScannerData;

// The params texts of the bubble view's requests to the scanner (the order "checkQVS"), for the scan
// in `picUrl` and `picLabel`.
namespace QvsRequests
{
QString labels(const ScannerData &data);
}
