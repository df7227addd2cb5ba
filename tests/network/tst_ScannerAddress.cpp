/*
 * Checks row by row that ScannerAddress::fromDeviceAddress keeps the first three numbers of a
 * device's IPv4 address and puts 1 in place of the fourth. Input that is not four plain numbers in
 * range has to give an empty string, which is how a caller sees that no address could be derived.
 */
#include "network/ScannerAddress.h"

#include <QtTest>

class TestScannerAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostOneOfTheDevicesNetwork_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("scanner");
        QTest::newRow("two-figure host") << "192.168.0.23"
                                         << "192.168.0.1";
        QTest::newRow("one-figure host") << "192.168.0.5"
                                         << "192.168.0.1";
        QTest::newRow("three-figure host") << "10.1.2.254"
                                           << "10.1.2.1";
        QTest::newRow("the scanner's own address") << "192.168.0.1"
                                                   << "192.168.0.1";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("IPv6") << "fe80::1"
                              << "";
        QTest::newRow("three numbers") << "192.168.0"
                                       << "";
        // One number of an IPv4 address holds 0 to 255, so 256 is the first value to turn down.
        QTest::newRow("number out of range") << "192.168.0.256"
                                             << "";
        // Some address parsers read a leading zero as octal, making 023 mean 19, so this spelling
        // is refused.
        QTest::newRow("leading zero") << "192.168.0.023"
                                      << "";
        QTest::newRow("blank around it") << " 192.168.0.23"
                                         << "";
        QTest::newRow("a name") << "scanner.local"
                                << "";
    }
    void hostOneOfTheDevicesNetwork()
    {
        QFETCH(QString, device);
        QFETCH(QString, scanner);
        QCOMPARE(ScannerAddress::fromDeviceAddress(device), scanner);
    }
};

QTEST_GUILESS_MAIN(TestScannerAddress)
#include "tst_ScannerAddress.moc"
