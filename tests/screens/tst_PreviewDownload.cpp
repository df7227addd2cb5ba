/*
 * Checks how a scan's preview picture is fetched: the remote path built from scanner type, folder
 * and scan name, the verdict on the last scan result, what starting a download leaves behind, and
 * how the reply and the local address are read. Request and answer both live in the shared
 * ScannerData of DynamicConfig, so the later tests set or read that model around plain function
 * calls. The model is reset before each test, so no value leaks from one into the next.
 */
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "screens/PreviewDownload.h"

#include <QtTest>

using PreviewDownload::LastScan;
// judge_data() passes LastScan through a QTest column, which needs the type registered as a meta
// type. The macro has to stand at global scope.
Q_DECLARE_METATYPE(LastScan)

class TestPreviewDownload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { DynamicConfig::instance()->resetForTests(); }

    void previewName_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        // These types have no 7340 in them and lead to the .temp folder with the pano360rf name.
        // The extension passed in does not count there: the next row passes the jpg one and still
        // expects png.
        QTest::newRow("hidden folder") << "QV 5300"
                                       << "Projects/A" << PreviewDownload::PNG_BESIDE_SCAN
                                       << "Projects/A/.temp/S1.pano360rf.preview.png";
        QTest::newRow("hidden folder at the root")
            << "QV 5300"
            << "" << PreviewDownload::JPG_BESIDE_SCAN << "/.temp/S1.pano360rf.preview.png";
        QTest::newRow("beside the scan, png")
            << "QV 7340 HD"
            << "Projects/A" << PreviewDownload::PNG_BESIDE_SCAN << "Projects/A/S1.preview.png";
        QTest::newRow("beside the scan, jpg")
            << "7340"
            << "Projects/A" << PreviewDownload::JPG_BESIDE_SCAN << "Projects/A/S1.preview.jpg";
        // 7340 may stand anywhere in the type, so x7340x matches too. An empty folder keeps its
        // slash, which gives /S1.preview.png.
        QTest::newRow("beside the scan at the root")
            << "x7340x"
            << "" << PreviewDownload::PNG_BESIDE_SCAN << "/S1.preview.png";
        QTest::newRow("no type yet") << ""
                                     << "F" << PreviewDownload::PNG_BESIDE_SCAN
                                     << "F/.temp/S1.pano360rf.preview.png";
    }

    void previewName()
    {
        QFETCH(QString, type);
        QFETCH(QString, folder);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(PreviewDownload::previewName(type, folder, "S1", extension), expected);
    }

    void judge_data()
    {
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<int>("limit");
        QTest::addColumn<LastScan>("expected");
        QTest::newRow("no scan") << ""
                                 << "0" << 2 << LastScan::NoPicture;
        // The empty scan name decides first: 9 errors against a limit of 2 still give NoPicture,
        // not TooManyErrors.
        QTest::newRow("no scan beats errors") << ""
                                              << "9" << 2 << LastScan::NoPicture;
        // The limit itself is allowed: with a limit of 2, 2 errors still download and 3 do not.
        QTest::newRow("errors at the limit") << "S"
                                             << "2" << 2 << LastScan::Download;
        QTest::newRow("errors over the limit") << "S"
                                               << "3" << 2 << LastScan::TooManyErrors;
        QTest::newRow("lower limit") << "S"
                                     << "2" << 1 << LastScan::TooManyErrors;
        // Compared as text, "10" sorts before "2" and would pass; as numbers, 10 is over 2.
        QTest::newRow("compared as a number") << "S"
                                              << "10" << 2 << LastScan::TooManyErrors;
        QTest::newRow("no count sent") << "S"
                                       << "" << 2 << LastScan::Download;
    }

    void judge()
    {
        QFETCH(QString, scan);
        QFETCH(QString, errors);
        QFETCH(int, limit);
        QFETCH(LastScan, expected);
        ScanresultRecord result;
        result.scan = scan;
        result.errors = errors;
        QCOMPARE(PreviewDownload::judge(result, limit), expected);
    }

    void errorsToastIsFixedText()
    {
        ScanresultRecord result;
        result.errors = "3";
        QCOMPARE(PreviewDownload::errorsToast(result), QStringLiteral("Errors: 3"));
    }

    void startWritesTheRequestAndRaisesTheOrder()
    {
        ScannerData &data = DynamicConfig::instance()->scannerData();
        // This type selects the .temp form of the remote path that ftpCommandParams is compared
        // with below.
        data.info.typ = "QV 5300";
        QStringList orders;
        QObject listener;
        GlobalEventDispatcher::instance()->addEventListener(
            GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, &listener, "log", [&orders](GlobalEvent &event) {
                orders = event.value(BusRequests::ORDER_SEQUENCE).toStringList();
            });
        PreviewDownload::start("usb1", "Export", "Scan_010", PreviewDownload::PNG_BESIDE_SCAN);
        // The listener goes right after the call, so the order has to be raised inside start() and
        // not later from an event loop. The dispatcher is a singleton, while listener and orders
        // are locals that end with this function.
        GlobalEventDispatcher::instance()->removeAllListeners(&listener);
        QCOMPARE(orders, QStringList{"FTPCommandDownload"});
        QCOMPARE(data.process, QStringLiteral("download"));
        QCOMPARE(data.currentDrive, QStringLiteral("usb1"));
        QCOMPARE(data.filename, QStringLiteral("temp.png"));
        QCOMPARE(data.ftpCommand, QStringLiteral("RETR"));
        QCOMPARE(data.ftpCommandParams, QStringLiteral("Export/.temp/Scan_010.pano360rf.preview.png"));
    }

    void resultAndAddress()
    {
        ScannerData &data = DynamicConfig::instance()->scannerData();
        // Only the exact text 226 is a success. 2260 would slip through a prefix match, and an
        // empty reply must not pass either.
        for (const char *code : {"550", "450", "", "2260"}) {
            data.ftpFolder.ftpReturn = code;
            QVERIFY2(!PreviewDownload::succeeded(), code);
        }
        data.ftpFolder.ftpReturn = "226";
        QVERIFY(PreviewDownload::succeeded());
        const QString source = PreviewDownload::localSource();
        QVERIFY(source.startsWith("file:///"));
        QVERIFY(!source.startsWith("file:////"));
        QVERIFY(source.endsWith("/qv/temp.png"));
    }
};

QTEST_GUILESS_MAIN(TestPreviewDownload)
#include "tst_PreviewDownload.moc"
