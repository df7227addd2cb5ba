/*
 * Drives the whole app against a scanner simulator: it walks through folders and drives in the
 * data manager, opens a scan as a flat picture, then pinches, drags and turns that picture. Rows
 * come from FTP listings, so most steps tap and then poll until the screen has caught up, while
 * the simulator's record shows which commands were really sent. QtTest runs the private slots in
 * the order they are declared and they share one app: the folder tests return to the root for the
 * next one, and the gesture tests need the flat view that the scan test opened.
 */
#include "ScannerSimulator.h"
#include "app/main.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "kit/Button.h"
#include "kit/Drawer.h"
#include "kit/ImageView.h"
#include "kit/KitTime.h"
#include "kit/List.h"
#include "kit/ListRow.h"
#include "kit/NodeTransform.h"
#include "kit/ScrollContainer.h"
#include "locale/LocaleText.h"
#include "screens/DataManagerScreen.h"
#include "screens/FlatviewScreen.h"
#include "screens/MainScreen.h"
#include "support/ui/AppUnderTest.h"
#include "support/ui/WatchedDialogs.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QPointingDevice>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// Browsing the simulated scanner's drives and opening a scan as a flat picture, through the whole app.
class TestDataManagerFlow : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<qv::main> app;
    // Toasts and alerts pile up here from test to test, so a test clears the list before the step
    // whose messages it compares.
    WatchedDialogs *dialogs = nullptr;
    QPointingDevice *touchScreen = nullptr;

    QQuickItem *active() const { return AppUnderTest::activeScreen(app.get()); }
    // Null while another kind of screen is active, as during a change of screens; conditions that
    // poll across such a change test the pointer first.
    DataManagerScreen *manager() const { return qobject_cast<DataManagerScreen *>(active()); }
    FlatviewScreen *flat() const { return qobject_cast<FlatviewScreen *>(active()); }
    void shot(const QString &name)
    {
        QVERIFY(AppUnderTest::shot(app->window(), QStringLiteral("datamanager-%1").arg(name)));
    }
    void click(const QQuickItem *item) { AppUnderTest::click(app->window(), item); }
    // The labels of the whole folder, rendered or not. It is empty when the data manager is not
    // the active screen, so it can be polled while screens change.
    QStringList rows() const
    {
        QStringList labels;
        if (manager()) {
            for (const QVariant &row : manager()->list()->dataProvider())
                labels << row.toMap().value("label").toString();
        }
        return labels;
    }
    // Finds only a row that has a renderer at this moment: an entry scrolled out of view gives
    // null although rows() contains it. The data manager must be the active screen.
    ListRow *row(const QString &label) const
    {
        for (QQuickItem *renderer : manager()->list()->renderers()) {
            auto *r = qobject_cast<ListRow *>(renderer);
            if (r && r->text() == label)
                return r;
        }
        return nullptr;
    }
    void tapRow(const QString &label)
    {
        // The tap lock has to run out first, and a label can be in the data before its row is
        // rendered, so both are waited for. The row is looked up afresh for the click instead of
        // keeping a pointer across the waits.
        QTRY_VERIFY(!manager()->isTapLocked());
        QTRY_VERIFY(row(label));
        click(row(label));
    }
    // The window hands touch moves on once per frame, merging those in between: let a frame pass.
    void nextFrame()
    {
        // The spy is set up before the frame is asked for, so the signal cannot slip by. update()
        // is needed because a window with nothing to change may draw no frame by itself.
        QSignalSpy frame(app->window(), &QQuickWindow::afterAnimating);
        app->window()->update();
        QTRY_VERIFY(frame.count() > 0);
    }
    // Counted over the whole run, so a test notes the number before a step and then looks for a
    // higher one.
    int listings() const
    {
        return int(sim->record()->ftpCommands().filter(QRegularExpression("^LIST")).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The tap lock, fades and slides run five times faster; gestures keep their real timing.
        KitTime::setFactor(0.2);
        sim = std::make_unique<ScannerSimulator>(SimulatorOptions{});
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        AppUnderTest::pointAt(*sim, QSize(540, 960));
        // The dialogs are replaced before the app is built, so that messages from its start are
        // caught as well.
        dialogs = WatchedDialogs::install();
        touchScreen = QTest::createTouchDevice();
        app = std::make_unique<qv::main>();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MainScreen *>(active()), 10000);
        // The connect sequence ends with a listing of the settings folder: wait until it is through.
        QTRY_VERIFY_WITH_TIMEOUT(
            listings() >= 1 && DynamicConfig::instance()->scannerData().process.isEmpty(), 10000);
        QVERIFY(DynamicConfig::instance()->scannerData().hasUsersettings);
        app->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
    }

    void cleanupTestCase()
    {
        app.reset();
        sim.reset();
    }

    void listsTheRootFoldersFirst()
    {
        BusRequests::changeNavigatorScreen(ScreenId::datamangerScreen);
        QTRY_VERIFY_WITH_TIMEOUT(manager() && !rows().isEmpty(), 10000);
        // The order is part of the check. Later tests take the row Scan_100 as the sign that the
        // root is listed again.
        QCOMPARE(rows(), (QStringList{"Many", "Projects", "Scans", "report", "Scan_100"}));
        QCOMPARE(manager()->sectionTitle(), QString("Root"));
        QVERIFY(!manager()->backButton()->isVisible());
        QTRY_VERIFY(row("Scan_100"));
        QCOMPARE(row("Projects")->icon(), QString("Folder_close_icon"));
        QCOMPARE(row("Scan_100")->icon(), QString("File_qvs_icon"));
        shot("root");
    }

    void entersAndLeavesFolders()
    {
        tapRow("Projects");
        QCOMPARE(manager()->sectionTitle(), QString("Projects")); // at once, before the rows
        QTRY_COMPARE(rows(), (QStringList{"Archive", "Site_A", "Site_B"}));
        QVERIFY(manager()->backButton()->isVisible());
        tapRow("Site_A");
        QTRY_COMPARE(rows(), (QStringList{"Floor_1", "Scan_001", "Scan_002"}));
        QCOMPARE(manager()->sectionTitle(), QString("Site_A"));

        // Back climbs one level at a time, from Site_A to Projects and then to the root, and the
        // rows are polled because each level has to be filled again.
        click(manager()->backButton());
        QTRY_COMPARE(rows(), (QStringList{"Archive", "Site_A", "Site_B"}));
        QCOMPARE(manager()->sectionTitle(), QString("Projects"));
        click(manager()->backButton());
        QTRY_COMPARE(rows().size(), 5);
        QCOMPARE(manager()->sectionTitle(), QString("Root"));
        QTRY_VERIFY(!manager()->backButton()->isVisible());
    }

    void aFolderThatCannotBeListedSaysSoAndKeepsTheWayBack()
    {
        // Only this path fails, so the root can still be listed on the way back. The title moves
        // on to the folder although no rows arrive.
        sim->faults()->failFtpPath("/Scans", 450); // as a listing the link gave up ends
        dialogs->toasts.clear();
        tapRow("Scans");
        // Comparing the whole list also proves that the message came just once.
        QTRY_COMPARE(dialogs->toasts, QStringList{localeText("MSG_FOLDER_FAILED")});
        QVERIFY(rows().isEmpty());
        QCOMPARE(manager()->sectionTitle(), QString("Scans"));
        QVERIFY(manager()->backButton()->isVisible());
        shot("listing-failed");
        sim->faults()->clearFtpPath("/Scans");
        click(manager()->backButton());
        QTRY_VERIFY(row("Scan_100"));
        QCOMPARE(manager()->sectionTitle(), QString("Root"));
    }

    void anEmptyOrProjectOnlyFolderSaysSo()
    {
        const QString empty = localeText("MSG_FOLDER_EMPTY");
        tapRow("Projects");
        QTRY_VERIFY(row("Site_B"));
        dialogs->toasts.clear();
        tapRow("Site_B");
        QTRY_COMPARE(dialogs->toasts, QStringList{empty});
        QVERIFY(rows().isEmpty());
        click(manager()->backButton());
        tapRow("Archive");
        // The list was not cleared after Site_B, so the second folder must bring it to exactly two
        // messages.
        QTRY_COMPARE(dialogs->toasts, (QStringList{empty, empty}));
        QVERIFY(rows().isEmpty());
        click(manager()->backButton());
        QTRY_VERIFY(row("Site_A"));
        click(manager()->backButton());
        QTRY_VERIFY(row("Scan_100"));
    }

    void aLongFolderScrollsWithOnlyAScreenfulOfRows()
    {
        tapRow("Many");
        QTRY_COMPARE_WITH_TIMEOUT(rows().size(), 3000, 10000);
        List *list = manager()->list();
        // The 3000 entries share fewer than 40 renderers. At the far end the last entry must be
        // rendered while the count is unchanged, which shows that rows are reused and not added on
        // scrolling.
        const qsizetype inView = list->renderers().size();
        QVERIFY(inView < 40);
        list->scroller()->setScrollY(list->scroller()->maxScrollY());
        QTRY_VERIFY(row("Scan_03000"));
        QCOMPARE(list->renderers().size(), inView);
        shot("many");
        click(manager()->backButton());
        QTRY_VERIFY(row("Scan_100"));
    }

    void aUsbDriveMountedWhileShownJoinsTheDriveList()
    {
        QCOMPARE(manager()->drives().names().size(), 2); // internal and usb1
        // Taken before the drive is mounted, so a higher count later proves that the new drive
        // made the screen list its folder again. The marked drive and the current one must stay as
        // they were.
        const int before = listings();
        sim->setDriveMounted("usb2", true);
        // The next status poll (every 10 s) reports the third drive.
        QTRY_COMPARE_WITH_TIMEOUT(manager()->drives().names().size(), 3, 15000);
        QCOMPARE(manager()->drives().markedIndex(), 0);
        QTRY_VERIFY(listings() > before);
        QCOMPARE(DynamicConfig::instance()->scannerData().currentDrive, QString("intern"));
        QTRY_VERIFY(row("Scan_100"));
    }

    void aDrivePickListsThatDrivesRoot()
    {
        click(manager()->driveButton());
        QTRY_VERIFY(manager()->driveList()->isVisible());
        // Entry 0 is the internal drive and entry 1 is usb1. value() gives null for a missing
        // entry, so the check below reports it instead of the test reading past the end.
        QQuickItem *usb1 = manager()->driveList()->renderers().value(1);
        QVERIFY(usb1);
        shot("drives");
        click(usb1);
        QTRY_COMPARE(rows(), QStringList{"Export"});
        QCOMPARE(DynamicConfig::instance()->scannerData().currentDrive, QString("usb1"));
        // The callout stays until a touch outside it.
        QTest::mouseClick(app->window(), Qt::LeftButton, {}, QPoint(10, 900));
        QTRY_VERIFY(!manager()->driveList()->isVisible());
    }

    void aScanOpensInTheFlatViewWithoutAskingForTheLastScan()
    {
        tapRow("Export");
        QTRY_COMPARE(rows(), QStringList{"Scan_010"});
        dialogs->alerts.clear();
        tapRow("Scan_010");
        QTRY_COMPARE(dialogs->alerts.size(), 1);
        QCOMPARE(dialogs->alerts.first().title, localeText("LABEL_DATAMANAGER_DIALOG_HEADLINE_SCAN"));
        QCOMPARE(dialogs->alerts.first().message, localeText("LABEL_DATAMANAGER_DIALOG_OPEN_SCAN"));
        QCOMPARE(dialogs->alerts.first().buttons,
                 (QStringList{localeText("LABEL_VIEWFLAT"), localeText("LABEL_VIEW360")}));
        const ScannerData &d = DynamicConfig::instance()->scannerData();
        // The tap alone fills these fields, before a view is chosen: the folder, the scan's name,
        // its drive and the mark that this is not the last scan.
        QCOMPARE(d.picUrl, QString("Export"));
        QCOMPARE(d.picLabel, QString("Scan_010"));
        QCOMPARE(d.drive, QString("usb1"));
        QVERIFY(!d.lastScan);

        QTRY_VERIFY(dialogs->button(localeText("LABEL_VIEWFLAT")));
        click(dialogs->button(localeText("LABEL_VIEWFLAT")));
        // The screen, its picture and the loaded image arrive one after the other, so the
        // condition tests them in that order and never follows a null pointer.
        QTRY_VERIFY_WITH_TIMEOUT(flat() && flat()->picture() && flat()->picture()->isLoaded(), 10000);
        QTRY_COMPARE(flat()->container()->opacity(), 1.0);
        // The path is put together from the fields above: the folder Export, then .temp, then the
        // name Scan_010 with the preview's ending.
        QVERIFY(sim->record()->ftpCommands().contains("RETR Export/.temp/Scan_010.pano360rf.preview.png"));
        // The record covers the whole run, so this holds only as long as no earlier test in this
        // class asks for the last scan.
        QVERIFY(!sim->record()->commandLines().contains("scanresult"));
        const double width = DynamicConfig::instance()->number("StageWidth");
        QCOMPARE(flat()->picture()->width(), width);
        QCOMPARE(flat()->ratio(), 0.5);
        shot("flat");
    }

    void twoFingersPinchAboutTheirMidpointAndADoubleTapRestores()
    {
        ImageView *picture = flat()->picture();
        // The pinch is set a quarter of the way across, not in the middle: scaling about the
        // picture's own centre would then move the point under the fingers, and the distance check
        // would notice.
        const QPointF mid = picture->mapToScene(QPointF(picture->width() * 0.25, picture->height() * 0.5));
        const QPointF local = picture->mapFromScene(mid);
        QQuickWindow *window = app->window();
        const QPoint a = (mid - QPointF(40, 0)).toPoint(), b = (mid + QPointF(40, 0)).toPoint();
        // The fingers start 80 pixels apart and end 160 apart, which doubles the distance. The
        // check asks for a scale above 1.5 only, so the exact factor is left open.
        QTest::touchEvent(window, touchScreen).press(0, a).press(1, b);
        nextFrame();
        QTest::touchEvent(window, touchScreen).move(0, a - QPoint(40, 0)).move(1, b + QPoint(40, 0));
        nextFrame();
        QTest::touchEvent(window, touchScreen).release(0, a - QPoint(40, 0)).release(1, b + QPoint(40, 0));
        QTRY_VERIFY(picture->node()->scaleX() > 1.5);
        // The point that was under the fingers' midpoint is still there.
        const QPointF now = picture->mapToScene(local);
        QVERIFY2(QLineF(now, mid).length() < 2, qPrintable(QString("%1,%2").arg(now.x()).arg(now.y())));
        shot("pinched");

        // A one-finger drag moves the container.
        const QPointF before = flat()->container()->position();
        // The first move, to (10, 10), only starts the drag. The container then follows from there
        // to (30, 50), so it shifts by (20, 40) and not by the finger's full way.
        QTest::touchEvent(window, touchScreen).press(0, a);
        QTest::touchEvent(window, touchScreen).move(0, a + QPoint(10, 10));
        nextFrame();
        QTest::touchEvent(window, touchScreen).move(0, a + QPoint(30, 50));
        nextFrame();
        QTest::touchEvent(window, touchScreen).release(0, a + QPoint(30, 50));
        QTRY_COMPARE(flat()->container()->position(), before + QPointF(20, 40));

        // Two taps on the same spot with no wait between them, so they fall within the double tap
        // time. It must undo both gestures above: the scale returns to 1 and the container to the
        // middle of the stage.
        for (int i = 0; i < 2; ++i) {
            QTest::touchEvent(window, touchScreen).press(0, QPoint(270, 600));
            QTest::touchEvent(window, touchScreen).release(0, QPoint(270, 600));
        }
        QTRY_COMPARE(picture->node()->scaleX(), 1.0);
        QTRY_COMPARE(flat()->container()->position(), QPointF(width() / 2, height() / 2));
        QCOMPARE(picture->position(), flat()->oldPosi());
    }

    void turningTheDeviceTurnsThePicture()
    {
        QTest::keyClick(app->window(), Qt::Key_F7); // rotatedRight
        QTRY_COMPARE(flat()->containerNode()->angle(), -90.0);
        shot("turned");
        QTest::keyClick(app->window(), Qt::Key_F8); // upsideDown after rotatedRight
        QTRY_COMPARE(flat()->containerNode()->angle(), -180.0);
        QTest::keyClick(app->window(), Qt::Key_F9); // lying flat: no turn, no double tap
        QTRY_COMPARE(flat()->currentOrientation(), QString("unknown"));
        // The last orientation that turned the picture is kept while the device lies flat, so the
        // next turn has a known start.
        QCOMPARE(flat()->oldRotation(), QString("upsideDown"));
        // Back upright, the angle returns from -180 to 0, which also leaves the picture unturned.
        QTest::keyClick(app->window(), Qt::Key_F5);
        QTRY_COMPARE(flat()->containerNode()->angle(), 0.0);
    }

private:
    // These stand outside the slots section because QtTest would run a private slot without
    // parameters as a test.
    double width() const { return DynamicConfig::instance()->number("StageWidth"); }
    double height() const { return DynamicConfig::instance()->number("StageHeight"); }
};

QTEST_MAIN(TestDataManagerFlow)
#include "tst_DataManagerFlow.moc"
