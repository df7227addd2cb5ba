#pragma once

#include <QString>

namespace ScannerAddress
{
// The scanner is host 1 of the device's network: the device's IPv4 address with its last number
// replaced by 1. "" for an empty or malformed address, which is then not probed.
QString fromDeviceAddress(const QString &deviceAddress);
} // namespace ScannerAddress
