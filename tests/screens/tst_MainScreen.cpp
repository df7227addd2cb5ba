/*
 * Exercises the start screen and its drawer: events go in over the bus, and the tests read panel,
 * control bar, progress and colours from the live screen, and orders, screen requests and dialog
 * requests from listeners set up in init(). A movement is checked by waiting for its end position,
 * and a movement that must not happen by first waiting out the time it would have taken.
 * scannerModel() holds the scanner's state, and a test that starts out connected fills it before
 * showing the screen.
 */
#include "screens/MainScreen.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "kit/Atlas.h"
#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/LayerFreeze.h"
#include "screens/MainScreenDialogCheck.h"
#include "screens/SlideMenu.h"
#include "support/ConnectedScanner.h"
#include "support/TimerWindow.h"
#include "support/ui/DrawerStage.h"

#include <QPointer>
#include <QtTest>

#include <memory>

namespace
{
// Waits below are computed with KitTime::ms(), so they follow this factor together with the
// screen's own delays.
constexpr double kClock = 0.2;
} // namespace

class TestMainScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<DrawerStage> stage;
    SlideMenu *menu = nullptr;
    QList<QStringList> orders;
    QStringList screenRequests;
    // One entry for each dialog request, true if the home screen still existed then: the size
    // counts the requests and the value tells when they came.
    QList<bool> homeAliveAtDialog;
    // Turns null by itself when the screen is deleted, which the tests about a left screen rely
    // on.
    QPointer<MainScreen> home;

    void dispatch(const QString &type, const QVariant &data = QVariant())
    {
        GlobalEventDispatcher::instance()->dispatchEvent(type, data);
    }
    // Sets `home` once the slide-in has ended. A test that leaves the screen sooner has to take
    // the pointer itself.
    void showHome()
    {
        QVERIFY(stage->showAndSettle("mainMenu"));
        home = qobject_cast<MainScreen *>(stage->navigator->activeScreen());
        QVERIFY(home);
    }
    double stageWidth() const { return DrawerStage::WIDTH; }

private Q_SLOTS:
    void initTestCase() { KitTime::setFactor(kClock); }

    void init()
    {
        stage = DrawerStage::withEnglishTexts();
        menu = stage->addMainDrawer();
        stage->addScreenWithDrawer<MainScreen>("mainMenu", menu);
        orders.clear();
        screenRequests.clear();
        homeAliveAtDialog.clear();
        auto *bus = GlobalEventDispatcher::instance();
        // Registered under `this`, so that cleanup() can take all three listeners off in one call.
        bus->addEventListener(
            GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, this, "order",
            [this](GlobalEvent &e) { orders << e.value(BusRequests::ORDER_SEQUENCE).toStringList(); });
        bus->addEventListener(GlobalEvent::CHANGE_NAVIGATOR_SCREEN, this, "screen", [this](GlobalEvent &e) {
            screenRequests << e.value(BusRequests::TO_SCREEN).toString();
        });
        bus->addEventListener(GlobalEvent::DIALOG_SHOW_DIALOG, this, "dialog",
                              [this](GlobalEvent &) { homeAliveAtDialog << !home.isNull(); });
    }

    void cleanup()
    {
        // Comes before the stage is torn down, so nothing sent on the way out reaches the lists.
        GlobalEventDispatcher::instance()->removeAllListeners(this);
        stage.reset();
    }

    void connectedShowingSlidesPanelAndControlBarIn()
    {
        connectScanner();
        showHome();
        // The screen has settled but the bar is still one stage width to the left, since it has a
        // later slide of its own.
        QCOMPARE(home->controlBar()->x(), -stageWidth());
        QTRY_COMPARE_WITH_TIMEOUT(home->dataPanel()->x(), 0.0, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(home->controlBar()->x(), 0.0, 2000);
        QVERIFY(!LayerFreeze::isFrozen(home->dataPanel())); // thawed once in place
        QCOMPARE(home->scannerName(), QString("ORVIDE® 6000"));
        QCOMPARE(home->serialLine(), QString("Serial No. 4711 connected"));
        QCOMPARE(home->percent(), QString("100%"));
        QCOMPARE(home->barWidth(), stageWidth());
        QVERIFY(!home->stopButton()->isEnabled());
        QVERIFY(home->settingsButton()->isEnabled());
    }

    void theControlBarRowFitsTheWindow_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("gap");
        QTest::newRow("room for the full gap") << 1000.0 << 130.0;
        // Three buttons of at least 70 and the round image behind play leave less than 130 between.
        QTest::newRow("narrow window") << 300.0 << -1.0;
    }
    void theControlBarRowFitsTheWindow()
    {
        QFETCH(double, width);
        QFETCH(double, gap);
        // Set before the screen is made, so that the row is laid out for this width.
        DynamicConfig::instance()->setValue("StageWidth", width);
        connectScanner();
        showHome();
        QList<QRectF> row;
        // In the order from left to right, which the indices below depend on: row[1] is play and
        // row[2] is stop.
        for (Button *b : {home->settingsButton(), home->playButton(), home->stopButton()})
            row << QRectF(b->x(), b->y(), b->width(), b->height());
        QVERIFY(row.first().left() >= 0);
        QVERIFY2(row.last().right() <= width, qPrintable(QString::number(row.last().right())));
        const double margin = row.first().left();
        QCOMPARE(width - row.last().right(), margin); // centred
        const double between = row[2].left() - row[1].right();
        if (gap > 0)
            QVERIFY(between >= gap);
        else
            QVERIFY(between > 0 && between < 130);
    }

    void aNameRunsOnPastTheLogoAndIsCutOnlyAtThePanelsEdge_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("cut");
        QTest::newRow("wider than the logo") << 68 << false;
        QTest::newRow("wider than the panel") << 200 << true;
    }
    void aNameRunsOnPastTheLogoAndIsCutOnlyAtThePanelsEdge()
    {
        QFETCH(int, length);
        QFETCH(bool, cut);
        // The logo is three quarters of the stage wide, as the atlas makes it.
        const double logo = 0.75 * stageWidth();
        // Answers for the logo alone; other names get an empty size.
        Atlas::setSource({[logo](const QString &name) {
                              return name == "QV_Logo_Main_Screen" ? QSizeF(logo, logo) : QSizeF();
                          },
                          {}});
        // The atlas source is global, and a failing check returns early, so a scope guard puts it
        // back on each way out.
        const auto noAtlas = qScopeGuard([] { Atlas::setSource({}); });
        connectScanner();
        scannerModel().info.typ = QString(length, QLatin1Char('W'));
        showHome();
        // The line is found by the text it shows, which works because the long run of W is unlike
        // the other texts.
        QQuickItem *line = nullptr;
        for (auto *item : home->dataPanel()->findChildren<QQuickItem *>())
            if (item->property("text").toString() == scannerModel().info.typ)
                line = item;
        QVERIFY(line);
        // Makes sure the name is really wider than the logo; a shorter one would prove nothing
        // about running past it.
        QVERIFY(line->implicitWidth() > home->logoSize().width());
        QCOMPARE(line->property("truncated").toBool(), cut);
        // The line may lie deeper inside the panel, so its rectangle is brought into the panel's
        // coordinates before the edges are compared.
        const QRectF onPanel = line->mapRectToItem(home->dataPanel(), line->boundingRect());
        QVERIFY(onPanel.right() <= home->dataPanel()->width());
    }

    void withoutAScannerTheControlBarStaysOut_data()
    {
        QTest::addColumn<bool>("firstStart");
        QTest::addColumn<QString>("name");
        QTest::newRow("connecting") << true << "Connection will be established.";
        QTest::newRow("no connection") << false << "No connection to scanner";
    }

    void withoutAScannerTheControlBarStaysOut()
    {
        QFETCH(bool, firstStart);
        // connectScanner() is not called yet, so this flag alone chooses between the two texts.
        scannerModel().firstStart = firstStart;
        showHome();
        QTEST(home->scannerName(), "name");
        QTRY_COMPARE_WITH_TIMEOUT(home->dataPanel()->x(), 0.0, 2000);
        // Waits out the delay and the slide together; before that, a bar still outside would say
        // nothing.
        QVERIFY(waitPastInterval(
            KitTime::ms(MainScreen::CONTROL_BAR_IN_DELAY_SECONDS + MainScreen::SLIDE_SECONDS)));
        QCOMPARE(home->controlBar()->x(), -stageWidth());

        // A connection while shown brings the bar; the identity turns the panel grey.
        dispatch(GlobalEvent::SOCKET_CONNECTION_TRUE);
        QTRY_COMPARE_WITH_TIMEOUT(home->controlBar()->x(), 0.0, 2000);
        // The connection alone does not change the name. That takes the scanner's data in the
        // model and the SCANNER_UPDATE_INFO below.
        QTEST(home->scannerName(), "name");
        connectScanner();
        dispatch(GlobalEvent::SCANNER_UPDATE_INFO);
        QCOMPARE(home->scannerName(), QString("ORVIDE® 6000"));
        QCOMPARE(home->panelColor(), QColor(0x72, 0x73, 0x74));
    }

    void theControlBarSendsTheScanOrders()
    {
        connectScanner();
        showHome();
        // The first press starts the scan and the second pauses it. Once the scanner has reported
        // "Pause", the third sends pauseScan again, so the same order also serves to go on.
        home->playButton()->trigger();
        home->playButton()->trigger();
        scannerModel().event = "Pause";
        dispatch(GlobalEvent::SCANNER_UPDATE_SCAN);
        home->playButton()->trigger();
        home->stopButton()->trigger();
        QCOMPARE(orders, QList<QStringList>({{"startScan"}, {"pauseScan"}, {"pauseScan"}, {"stopScan"}}));
        QVERIFY(!home->playButton()->isSelected());
        QVERIFY(!home->stopButton()->isEnabled());
    }

    void theSettingsButtonFreezesThePanelAndAsksForScanSettings()
    {
        connectScanner();
        showHome();
        // The slide-in freezes the panel too. Waiting until it is thawed and in place makes sure
        // that the freeze found below comes from the button.
        QTRY_VERIFY_WITH_TIMEOUT(!LayerFreeze::isFrozen(home->dataPanel()) && home->dataPanel()->x() == 0,
                                 2000);
        home->settingsButton()->trigger();
        QCOMPARE(screenRequests, QStringList{ScreenId::scanSettingsScreen});
        QVERIFY(LayerFreeze::isFrozen(home->dataPanel()));
    }

    void theHeaderButtonOpensTheDrawerAtOnceAndThawsBeforeClosing()
    {
        showHome();
        QTRY_VERIFY_WITH_TIMEOUT(!LayerFreeze::isFrozen(home->dataPanel()) && home->dataPanel()->x() == 0,
                                 2000);
        home->menuButton()->trigger();
        // Asked without waiting: the drawer has to count as open within the press itself.
        QVERIFY(menu->isOpen());
        QVERIFY(LayerFreeze::isFrozen(home->dataPanel()));
        home->menuButton()->trigger();
        QVERIFY(!LayerFreeze::isFrozen(home->dataPanel()));
    }

    void progressAndConnectionLossReachTheView()
    {
        connectScanner();
        showHome();
        home->playButton()->trigger();
        dispatch(GlobalEvent::SCANNER_UPDATE_PROGRESS, QVariantMap{{"progress", 40}, {"time", "00:40"}});
        QCOMPARE(home->percent(), QString("40%"));
        QCOMPARE(home->elapsedTime(), QString("00:40"));
        QVERIFY(home->timeVisible());
        // 40 percent of the stage's width, reached by a movement and therefore waited for.
        QTRY_COMPARE_WITH_TIMEOUT(home->barWidth(), 0.4 * stageWidth(), 2000);

        // The bar has to be in place first, so that losing the connection really sends it out.
        QTRY_COMPARE_WITH_TIMEOUT(home->controlBar()->x(), 0.0, 2000);
        dispatch(GlobalEvent::SOCKET_CONNECTION_FALSE);
        QCOMPARE(home->panelColor(), QColor(0xCC, 0x00, 0x00));
        // Going out ends 100 further left than the place where the bar waits at the start, which
        // is -stageWidth().
        QTRY_COMPARE_WITH_TIMEOUT(home->controlBar()->x(), -stageWidth() - 100, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(home->barWidth(), 0.0, 2000);
        QVERIFY(home->playButton()->isSelected());
    }

    void aConnectionLostRightAfterItWasMadeLeavesTheControlBarOut()
    {
        showHome();
        QTRY_COMPARE_WITH_TIMEOUT(home->dataPanel()->x(), 0.0, 2000);
        dispatch(GlobalEvent::SOCKET_CONNECTION_TRUE); // its slide waits half a second
        dispatch(GlobalEvent::SOCKET_CONNECTION_FALSE);
        QVERIFY(waitPastInterval(
            KitTime::ms(MainScreen::CONTROL_BAR_IN_DELAY_SECONDS + MainScreen::SLIDE_SECONDS)));
        // The end of the way out, not the starting place, so the loss was acted on and the waiting
        // slide-in did not bring the bar back.
        QCOMPARE(home->controlBar()->x(), -stageWidth() - 100);
    }

    void aLeftScreenHearsNoMoreEvents()
    {
        connectScanner();
        showHome();
        QVERIFY(stage->showAndSettle("settingsScreen"));
        // Waits for the deletion and not just for the other screen, since the events below are
        // meant for a time when the screen is gone.
        QTRY_VERIFY_WITH_TIMEOUT(home.isNull(), 2000);
        scannerModel().event = "fin";
        for (const QString &type :
             {GlobalEvent::SOCKET_CONNECTION_TRUE, GlobalEvent::SOCKET_CONNECTION_FALSE,
              GlobalEvent::SCANNER_UPDATE_INFO, GlobalEvent::SCANNER_UPDATE_SCAN,
              GlobalEvent::SCANNER_UPDATE_SCAN_READY, GlobalEvent::SCANNER_UPDATE_SCAN_RUNNING})
            dispatch(type);
        dispatch(GlobalEvent::SCANNER_UPDATE_PROGRESS, QVariantMap{{"progress", 10}});
        QVERIFY(orders.isEmpty());
    }

    void aWaitingMessageBoxComesBackAfterTheScreenIsGone()
    {
        // The checks of earlier screens are done.
        QVERIFY(waitPastInterval(KitTime::ms(MainScreenDialogCheck::DELAY_SECONDS)));
        connectScanner();
        scannerModel().messagebox = MessageboxRecord{
            "Error code: 7", "Door open", "7", {"retry", "send report"}, {"retry"}, {"send report"}, true};
        // Leave as soon as the slide-in has ended, with a quick slide, so the screen is long gone when its
        // check runs.
        stage->navigator->transition().delay = 0;
        // A short slide without delay, so that the screen is deleted before DELAY_SECONDS have
        // passed.
        stage->navigator->transition().duration = 0.1;
        // transitionComplete comes again when settingsScreen has slid in, so the handler looks at
        // the active screen before it asks for the change.
        QMetaObject::Connection leave =
            connect(stage->navigator, &ScreenNavigator::transitionComplete, this, [this] {
                if (stage->navigator->activeScreenID() == "mainMenu")
                    stage->navigator->showScreen("settingsScreen");
            });
        // Not showHome(), which returns only after settling: by then the handler above may have
        // left the screen, and `home` has to point to it while it is there.
        stage->navigator->showScreen("mainMenu");
        home = qobject_cast<MainScreen *>(stage->navigator->activeScreen());
        QTRY_COMPARE_WITH_TIMEOUT(homeAliveAtDialog.size(), 1, 3000);
        // The handler would otherwise send the stage on again if mainMenu were shown once more.
        disconnect(leave);
        // The request came, and it came when the screen no longer existed, so the check does not
        // hang on the screen's life.
        QCOMPARE(homeAliveAtDialog, QList<bool>{false});
        QCOMPARE(stage->navigator->activeScreenID(), QString("settingsScreen"));
    }

    void anAnsweredMessageBoxStaysAway()
    {
        connectScanner();
        scannerModel().messagebox =
            MessageboxRecord{"Error code: 7", "Door open", "7", {"ok"}, {"ok"}, {}, false};
        showHome();
        // After this delay the check has had its turn, so an empty list means that it asked for no
        // dialog.
        QVERIFY(waitPastInterval(KitTime::ms(MainScreenDialogCheck::DELAY_SECONDS)));
        QVERIFY(homeAliveAtDialog.isEmpty());
    }
};

QTEST_MAIN(TestMainScreen)
#include "tst_MainScreen.moc"
