#pragma once

#include <QString>

struct ScannerData;

// The params texts of the bubble view's requests to the scanner (the order "checkQVS"), for the scan
// in `picUrl` and `picLabel`. Angles are written as NumberText gives them.
namespace QvsRequests
{
QString labels(const ScannerData &data);
QString point(const ScannerData &data, double azimuth, double elevation);
QString addLabel(const ScannerData &data, const QString &name, double azimuth, double elevation);
QString deleteLabel(const ScannerData &data, int index);
} // namespace QvsRequests
