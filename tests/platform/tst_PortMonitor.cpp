/*
 * Checks that PortMonitor tries a TCP connection once per start and sends one statusChanged,
 * whether the port answers, refuses or has no host. available() holds the outcome by the time the
 * report is seen.
 */
#include "platform/PortMonitor.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

class TestPortMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneReportPerStart_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("port answers") << true;
        QTest::newRow("port refuses") << false;
    }
    void oneReportPerStart()
    {
        QFETCH(bool, listening);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        // Listening first and closing again yields the number of a port that was free a moment
        // ago, so the connect is refused.
        if (!listening)
            server.close();

        PortMonitor monitor("127.0.0.1", port);
        QSignalSpy reports(&monitor, &PortMonitor::statusChanged);
        monitor.start();
        monitor.start(); // a second start while probing adds no report
        QTRY_COMPARE(reports.size(), 1);
        QCOMPARE(monitor.available(), listening);
        // The extra wait would show a late second report from the doubled start().
        QTest::qWait(100);
        QCOMPARE(reports.size(), 1);
        if (listening) { // the test connection is closed again at once
            QTRY_VERIFY(server.hasPendingConnections());
            QTcpSocket *probe = server.nextPendingConnection();
            QTRY_COMPARE(probe->state(), QAbstractSocket::UnconnectedState);
        }

        // After its report the monitor can be started again and reports anew, even though the
        // outcome is the same.
        monitor.start();
        QTRY_COMPARE(reports.size(), 2);
        QCOMPARE(monitor.available(), listening);
    }

    void anEmptyHostIsReportedUnavailable()
    {
        PortMonitor monitor("", 6100);
        QSignalSpy reports(&monitor, &PortMonitor::statusChanged);
        monitor.start();
        QTRY_COMPARE(reports.size(), 1);
        QVERIFY(!monitor.available());
    }

    void theReportMayDeleteTheMonitorLater()
    {
        auto *monitor = new PortMonitor("127.0.0.1", 1);
        QPointer<PortMonitor> guard(monitor);
        // The monitor is deleted in answer to its own signal. deleteLater puts that off until the
        // event loop runs, so the signal can finish first.
        connect(monitor, &PortMonitor::statusChanged, monitor, &QObject::deleteLater);
        monitor->start();
        QTRY_VERIFY(guard.isNull());
    }
};

QTEST_GUILESS_MAIN(TestPortMonitor)
#include "tst_PortMonitor.moc"
