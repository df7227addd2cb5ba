#include "screens/PanoramaScreen.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/ScreenHeader.h"
#include "kit/ScreenNavigator.h"
#include "kit/Tween.h"
#include "screens/SlideMenuRight.h"
#include "support/LocaleFixture.h"
#include "support/ui/BubbleToolsRecord.h"

#include <QtTest>

#include <memory>

namespace
{
constexpr double kWidth = 540;
// Only these types reach the log. Other events pass unseen, so an expected list says nothing about
// them.
const QStringList kWatched{GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, GlobalEvent::PANORAMA_SHOW,
                           GlobalEvent::PANORAMA_HIDE, GlobalEvent::DIALOG_SHOW_TOAST};

ScanresultRecord lastScan(const QString &scan, const QString &errors)
{
    // The record is filled by position, with the error count first and the scan name last, the
    // reverse of the parameters.
    return {errors, "0", "usb1", "Export", scan};
}
} // namespace

// The screen on a navigator without a window, as the root view registers it.
class TestPanoramaScreen : public QObject
{
    Q_OBJECT
    LocaleFixture texts;
    // Owns the item tree. cleanup destroys it before tools, because the registered screen
    // properties hold a plain pointer to the recorder.
    std::unique_ptr<QQuickItem> root;
    ScreenNavigator *navigator = nullptr;
    SlideMenuRight *toolDrawer = nullptr;
    std::unique_ptr<BubbleToolsRecord> tools;
    QStringList events; // type and its one telling field
    QObject listener;

    // Null while another screen is active, so call it only after showAndSettle("panoramaScreen")
    // has succeeded.
    PanoramaScreen *screen() const { return qobject_cast<PanoramaScreen *>(navigator->activeScreen()); }
    bool showAndSettle(const QString &id)
    {
        navigator->showScreen(id);
        // Runs the event loop until the screen is active and its transition has ended, and returns
        // false on timeout. Callers wrap it in QVERIFY so that they do not go on with a half-shown
        // screen.
        return QTest::qWaitFor(
            [this, id] { return navigator->activeScreenID() == id && !navigator->isTransitionActive(); });
    }
    void raise(const QString &type, const QVariant &data = {})
    {
        GlobalEventDispatcher::instance()->dispatchEvent(type, data);
    }
    ScannerData &data() { return DynamicConfig::instance()->scannerData(); }

private Q_SLOTS:
    void init()
    {
        KitTime::setFactor(0.05);
        auto *config = DynamicConfig::instance();
        config->resetForTests();
        config->setValue("scale", 1.0);
        // The stage size repeats the 540 by 960 given to root and navigator below; keep them in
        // step.
        config->setValue("StageWidth", kWidth);
        config->setValue("StageHeight", 960.0);
        texts.publish();
        tools = std::make_unique<BubbleToolsRecord>();
        root = std::make_unique<QQuickItem>();
        root->setSize({kWidth, 960});
        navigator = addChild(root.get(), new ScreenNavigator);
        navigator->setSize({kWidth, 960});
        toolDrawer = addChild(root.get(), new SlideMenuRight(navigator, 2, true, navigator));
        toolDrawer->setWidth(150);
        toolDrawer->ensureInitialized();
        // A plain screen that gives each test a settled starting point and a place to leave to.
        navigator->addScreen("mainMenu", {[] { return new Screen; }, {}});
        // The pointers are stored in the entry right here, so the drawer and the recorder must
        // exist before the registration.
        navigator->addScreen("panoramaScreen",
                             ScreenNavigatorItem::of<PanoramaScreen>(
                                 {{"slideRight", QVariant::fromValue<QObject *>(toolDrawer)},
                                  {"bubbleTools", QVariant::fromValue<QObject *>(tools.get())}}));
        // The test object lives through all rows, so the log still holds the events of the
        // previous one.
        events.clear();
        for (const QString &type : kWatched)
            GlobalEventDispatcher::instance()->addEventListener(
                type, &listener, "log", [this](GlobalEvent &e) {
                    // Values an event does not carry become empty strings, so joining the three
                    // leaves just the one it has. An event with none is logged by its type alone,
                    // such as "panoramaHide".
                    QString field = e.value("msg").toString() + e.value("source").toString() +
                                    e.value(BusRequests::ORDER_SEQUENCE).toStringList().join(',');
                    events << e.type() + (field.isEmpty() ? QString() : ": " + field);
                });
        data().info.typ = "QV 5300";
        QVERIFY(showAndSettle("mainMenu"));
    }

    void cleanup()
    {
        // The handler goes first, so nothing raised while the tree is torn down ends up in the
        // log.
        GlobalEventDispatcher::instance()->removeAllListeners(&listener);
        root.reset();
        tools.reset();
    }

    void headerAndDrawerMarks()
    {
        // Selects another tool before the screen is shown, so the later check proves that showing
        // it sets the drawer back to its first tool.
        toolDrawer->Button_triggeredHandler("Mark");
        data().lastScan = true;
        QVERIFY(showAndSettle("panoramaScreen"));
        QCOMPARE(screen()->header()->title(), QStringLiteral("Bubble View"));
        QVERIFY(!screen()->undoButton()->isVisible());
        // The undo button keeps its place before the tool button even while it is hidden.
        QCOMPARE(screen()->header()->rightItems(),
                 (QList<QQuickItem *>{screen()->undoButton(), screen()->toolButton()}));
        QVERIFY(toolDrawer->tools().tools().first().selected); // "Move" again
        // The recorder's signal alone shows and hides the button, and a click goes back to the
        // recorder, which counts it.
        Q_EMIT tools->undoVisible(true);
        QVERIFY(screen()->undoButton()->isVisible());
        screen()->undoButton()->trigger();
        QCOMPARE(tools->undoClicks, 1);
        Q_EMIT tools->undoVisible(false);
        QVERIFY(!screen()->undoButton()->isVisible());
    }

    void lastScanRoad_data()
    {
        QTest::addColumn<QString>("scan");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("expected");
        const QString order = "scannerSendOrderSequence: getScanResult";
        const QString download = "scannerSendOrderSequence: FTPCommandDownload";
        const QString noPicture = "dialogShowToast: There is no picture available";
        // Two errors are still accepted and lead to a download. With three, in the next row, the
        // screen shows the count and orders nothing more.
        QTest::newRow("two errors are downloaded")
            << "S7"
            << "2"
            << "226" << QStringList{order, download, "panoramaShow: file:"};
        QTest::newRow("three errors") << "S7"
                                      << "3"
                                      << "226" << QStringList{order, "dialogShowToast: Errors: 3"};
        // The road ends after the first order, so no download is answered and the row's "226" is
        // not used.
        QTest::newRow("no scan") << ""
                                 << "0"
                                 << "226" << QStringList{order, noPicture};
        QTest::newRow("missing file") << "S7"
                                      << "0"
                                      << "550" << QStringList{order, download, noPicture};
        // The longer text keeps this row apart from the missing file: ftpReturn is "550" in both
        // after left(3), but fileMissing is true only for exactly "550". The toast differs
        // accordingly.
        QTest::newRow("download failed on the way")
            << "S7"
            << "0"
            << "550 given up" << QStringList{order, download, "dialogShowToast: Download error"};
    }

    void lastScanRoad()
    {
        QFETCH(QString, scan);
        QFETCH(QString, errors);
        QFETCH(QString, code);
        QFETCH(QStringList, expected);
        // Makes the screen ask for the last scan with getScanResult when it is shown; the event
        // raised below is the answer.
        data().lastScan = true;
        QVERIFY(showAndSettle("panoramaScreen"));
        raise("scannerLastScan", QVariant::fromValue(lastScan(scan, errors)));
        // The download is answered only if the screen has ordered it, so the rows that end earlier
        // get no result they did not ask for.
        if (events.contains("scannerSendOrderSequence: FTPCommandDownload")) {
            // "550" is the server's answer that it has no such file; one given up on the way is not.
            data().ftpFolder.ftpReturn = code.left(3);
            data().ftpFolder.fileMissing = code == "550";
            raise("scannerDownloadScanComplete");
            data().ftpFolder = FtpFolderRecord();
        }
        // The address is the documents folder's, whatever it is here.
        if (!events.isEmpty() && events.last().startsWith("panoramaShow: file:///")) {
            QVERIFY(events.last().endsWith("/qv/temp.png"));
            // Cut to a fixed text after the ending is checked, because the documents folder
            // differs between machines and the table can't name it.
            events.last() = "panoramaShow: file:";
            QCOMPARE(data().picUrl, QStringLiteral("Export"));
            QCOMPARE(data().picLabel, QStringLiteral("S7"));
            QCOMPARE(data().currentDrive, QStringLiteral("usb1"));
            // Built from the answer: folder "Export", then ".temp", then the scan name "S7" with
            // its suffix.
            QCOMPARE(data().ftpCommandParams, QStringLiteral("Export/.temp/S7.pano360rf.preview.png"));
        }
        QCOMPARE(events, expected);
    }

    void pickedScanAtTheDriveRoot()
    {
        // With lastScan false the screen skips getScanResult and orders the download as soon as it
        // is shown, using the folder, label and drive already in the record.
        data().lastScan = false;
        data().drive = "intern";
        data().picUrl = "";
        data().picLabel = "Scan_100";
        data().info.typ = "QV 7340";
        QVERIFY(showAndSettle("panoramaScreen"));
        QCOMPARE(events, QStringList{"scannerSendOrderSequence: FTPCommandDownload"});
        QCOMPARE(data().ftpCommandParams, QStringLiteral("/Scan_100.preview.png"));
        QCOMPARE(data().currentDrive, QStringLiteral("intern"));
    }

    // Leaving while the picture downloads: the hide goes out at once, a late result shows nothing.
    void leavingDropsLateResults()
    {
        data().lastScan = true;
        QVERIFY(showAndSettle("panoramaScreen"));
        // Drops the getScanResult order from the showing, so that only events from leaving are
        // compared.
        events.clear();
        navigator->showScreen("mainMenu");
        // Checked without running the event loop, so the hide must go out within showScreen and
        // not at the end of the transition.
        QCOMPARE(events, QStringList{"panoramaHide"});
        data().ftpFolder.ftpReturn = "226";
        raise("scannerDownloadScanComplete");
        // On an active screen this answer would order a download and the one before could show a
        // picture. After leaving, neither may add to the log.
        raise("scannerLastScan", QVariant::fromValue(lastScan("S7", "0")));
        QCOMPARE(events, QStringList{"panoramaHide"});
    }

    void toolButtonParksTheHeaderAndTogglesTheDrawer()
    {
        QQuickItem bar;
        bar.setSize({kWidth, 60});
        // Registers the same id again, now with the bar as slideDown and without the bubble tools.
        // This has to come before the screen is shown.
        navigator->addScreen("panoramaScreen",
                             ScreenNavigatorItem::of<PanoramaScreen>(
                                 {{"slideRight", QVariant::fromValue<QObject *>(toolDrawer)},
                                  {"slideDown", QVariant::fromValue<QObject *>(&bar)}}));
        data().lastScan = true;
        QVERIFY(showAndSettle("panoramaScreen"));
        // The header starts 50 below its place and the bar at 0. The tap moves both up by 50, to 0
        // and -50.
        screen()->header()->setY(50);
        bar.setY(0);
        screen()->toolButton()->trigger();
        QVERIFY(toolDrawer->isOpen());
        QTRY_COMPARE(screen()->header()->y(), 0.0);
        QTRY_COMPARE(bar.y(), -50.0);
        // Waits until the drawer has stopped moving, so the second tap meets a fully opened
        // drawer.
        QTRY_VERIFY(Tween::tweensOf(toolDrawer).isEmpty());
        screen()->toolButton()->trigger();
        QTRY_VERIFY(!toolDrawer->isOpen());
        // The bar is a local variable and is destroyed before cleanup runs, so no tween may still
        // hold it when the test returns.
        Tween::killTweensOf(&bar);
    }
};

// Creates a GUI application, which the Qt Quick items need, unlike the guiless main that suffices
// for plain state tests.
QTEST_MAIN(TestPanoramaScreen)
#include "tst_PanoramaScreen.moc"
