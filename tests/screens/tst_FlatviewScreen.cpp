/*
 * Drives the flat view inside a DrawerStage with the events a scanner session would send, and
 * reads the outcome from the screen, from scannerModel() and from the requests noted by the
 * BusRecorder. A test fills the model before open(), because showing the screen can already send
 * the first order, and then plays the scanner's answer with lastScan() or downloaded(). Stage and
 * recorder are built anew around each test, while the model, DynamicConfig and the event
 * dispatcher are global.
 */
#include "screens/FlatviewScreen.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Drawer.h"
#include "kit/GestureArea.h"
#include "kit/KitTime.h"
#include "kit/Tween.h"
#include "locale/LocaleText.h"
#include "support/BusRecorder.h"
#include "support/ConnectedScanner.h"
#include "support/ui/DrawerStage.h"

#include <QtTest>

#include <memory>

// The flat view's road to its picture and its guards, without a window (the picture itself is drawn in
// the whole-app test).
class TestFlatviewScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<DrawerStage> stage;
    std::unique_ptr<BusRecorder> bus;

    FlatviewScreen *screen() const
    {
        return qobject_cast<FlatviewScreen *>(stage->navigator->activeScreen());
    }
    void dispatch(const QString &type, const QVariant &data = QVariant())
    {
        GlobalEventDispatcher::instance()->dispatchEvent(type, data);
    }
    void open() { QVERIFY(stage->showAndSettle("flatviewScreen")); }
    // Plays the scanner's answer to getScanResult. Folder and name become the file to fetch,
    // "Export" and "Scan_010" giving Export/Scan_010.preview.jpg, and "usb1" becomes the current
    // drive.
    void lastScan(const QString &errors)
    {
        ScanresultRecord result;
        result.errors = errors;
        result.drive = "usb1";
        result.path = "Export";
        result.scan = "Scan_010";
        dispatch(GlobalEvent::SCANNER_LAST_SCAN, QVariant::fromValue(result));
    }
    // `missing`: the server answered that it has no such file.
    void downloaded(const QString &code, bool missing = false)
    {
        // The answer travels in the model and not in the event, so it has to be in place before
        // the dispatch.
        scannerModel().ftpFolder.ftpReturn = code;
        scannerModel().ftpFolder.fileMissing = missing;
        dispatch(GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE);
        scannerModel().ftpFolder = FtpFolderRecord();
    }

private Q_SLOTS:
    void initTestCase() { KitTime::setFactor(0.05); }

    void init()
    {
        stage = DrawerStage::withEnglishTexts();
        connectScanner();
        stage->navigator->addScreen("flatviewScreen", ScreenNavigatorItem::of<FlatviewScreen>({}));
        bus = std::make_unique<BusRecorder>(BusRecorder::screenRequests());
    }

    void cleanup()
    {
        // The recorder goes first, so requests sent while the stage is torn down are not noted.
        bus.reset();
        stage.reset();
    }

    void theLastScanIsDownloadedUpToOneError_data()
    {
        QTest::addColumn<QString>("errors");
        QTest::addColumn<bool>("download");
        QTest::newRow("none") << "" << true;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("two") << "2" << false;
    }
    void theLastScanIsDownloadedUpToOneError()
    {
        QFETCH(QString, errors);
        QFETCH(bool, download);
        // With lastScan true the screen asks for the result first; the download can follow only
        // when the result has named the file.
        scannerModel().lastScan = true;
        scannerModel().info.typ = "ORVIDE® 7340";
        open();
        QCOMPARE(bus->orders(), QList<QStringList>{{"getScanResult"}});
        lastScan(errors);
        if (!download) {
            QCOMPARE(bus->orders().size(), 1);
            QCOMPARE(bus->toasts(), QStringList{"Errors: 2"});
            return;
        }
        QCOMPARE(bus->orders().last(), QStringList{"FTPCommandDownload"});
        QCOMPARE(scannerModel().ftpCommandParams, QString("Export/Scan_010.preview.jpg"));
        QCOMPARE(scannerModel().currentDrive, QString("usb1"));
        QCOMPARE(scannerModel().picLabel, QString()); // the flat view stores no picture of its own
    }

    void aScanFromTheDataManagerIsFetchedAtOnce()
    {
        scannerModel().lastScan = false;
        scannerModel().drive = "intern";
        scannerModel().picUrl = "";
        // With lastScan false the name comes from here and no result is asked for: Scan_100
        // becomes /.temp/Scan_100.pano360rf.preview.png.
        scannerModel().picLabel = "Scan_100";
        open();
        QCOMPARE(bus->orders(), QList<QStringList>{{"FTPCommandDownload"}});
        QCOMPARE(scannerModel().ftpCommandParams, QString("/.temp/Scan_100.pano360rf.preview.png"));
        // The flag picks the message, not the code: the same 550 without it gives
        // MSG_DOWNLOAD_ERROR in the next test.
        downloaded("550", true);
        QCOMPARE(bus->toasts(), QStringList{localeText("MSG_NO_PICTURE")});
        QVERIFY(!screen()->picture());
    }

    void aDownloadThatFailedOnTheWaySaysSo()
    {
        scannerModel().lastScan = false;
        scannerModel().picLabel = "Scan_100";
        open();
        downloaded("550"); // given up by the link, or cut: not the server's "no such file"
        QCOMPARE(bus->toasts(), QStringList{localeText("MSG_DOWNLOAD_ERROR")});
        QVERIFY(!screen()->picture());
    }

    void aPictureOfNoWidthGivesNoEndlessRatio()
    {
        open();
        downloaded("226");
        QVERIFY(screen()->picture());
        // The ratio is height over width, 200 / 400 = 0.5 in the test below. A width of 0 would
        // make that a division by zero, so the ratio has to stay 0 and the picture's height with
        // it.
        screen()->picture()->loadFinished(true, 0, 0);
        QCOMPARE(screen()->ratio(), 0.0);
        QCOMPARE(screen()->picture()->height(), 0.0);
        screen()->picture()->loadFinished(false, 0, 0);
        QCOMPARE(bus->toasts(), QStringList{localeText("MSG_DOWNLOAD_ERROR")});
    }

    void aDoubleTapWaitsForAKnownOrientation()
    {
        DynamicConfig::instance()->setValue("StageOrientation", "unknown");
        open();
        downloaded("226");
        screen()->picture()->loadFinished(true, 400, 200);
        QCOMPARE(screen()->ratio(), 0.5);
        QCOMPARE(screen()->currentOrientation(), QString("unknown"));
        // Moved far off the centre, so that the way back after the second double tap is a real
        // movement.
        screen()->container()->setPosition(QPointF(-3000, 10));
        screen()->onDoubleTab();
        QVERIFY(Tween::tweensOf(screen()->containerNode()).isEmpty()); // no way back started
        dispatch(GlobalEvent::APP_CHANGE_ROTATION, QVariantMap{{"orientation", "default"}});
        screen()->onDoubleTab();
        QTRY_COMPARE(screen()->container()->x(), DrawerStage::WIDTH / 2);
    }

    void turnsAndGesturesDuringDisposalTouchNothingGone()
    {
        open();
        downloaded("226");
        screen()->picture()->loadFinished(true, 400, 200);
        GestureArea *gestures = screen()->picture()->findChild<GestureArea *>();
        QVERIFY(gestures);
        // Becomes null by itself when the screen is deleted, so the code below can ask it at any
        // time.
        QPointer<FlatviewScreen> flat = screen();
        stage->navigator->showScreen("mainMenu"); // slide-out start disposes the picture
        dispatch(GlobalEvent::APP_CHANGE_ROTATION, QVariantMap{{"orientation", "rotatedLeft"}});
        // While it slides out the screen can still be alive without its picture, and the gesture
        // handlers must bear being called in that state.
        if (flat) {
            flat->onDoubleTab();
            flat->onTapRecognized(2, QPointF(1, 1));
            flat->onTabChange(QPointF(5, 5), false);
        }
        downloaded("226"); // a late result still makes a picture, which the disposal removes
        QTRY_VERIFY(!flat);
    }
};

QTEST_MAIN(TestFlatviewScreen)
#include "tst_FlatviewScreen.moc"
