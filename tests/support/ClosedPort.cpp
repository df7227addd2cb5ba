/*
 * Lets the system pick a free loopback port by listening on port 0, then frees it when the probe
 * goes out of scope on return.
 */
#include "support/ClosedPort.h"

#include "platform/AppSettings.h"

#include <QTcpServer>

quint16 closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        qFatal("no free port on loopback");
    return probe.serverPort();
}

void useClosedScannerPort()
{
    AppSettings::current().scannerHost = QStringLiteral("127.0.0.1");
    AppSettings::current().commandPort = closedPort();
}
