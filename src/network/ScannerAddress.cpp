/*
 * Derives the scanner's address from the device's own, after checking that this is four dotted
 * numbers of 0 to 255.
 */
#include "network/ScannerAddress.h"

#include <QRegularExpression>

QString ScannerAddress::fromDeviceAddress(const QString &deviceAddress)
{
    static const QRegularExpression ipv4(QStringLiteral(
        "^((25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}(25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)$"));
    if (!ipv4.match(deviceAddress).hasMatch())
        return QString();
    // The + 1 keeps the last dot, so only the number behind it is replaced.
    return deviceAddress.left(deviceAddress.lastIndexOf(QLatin1Char('.')) + 1) + QLatin1Char('1');
}
