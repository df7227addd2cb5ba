/*
 * Runs the slide-in drawer on a stage with a navigator and a lock screen and checks how opening,
 * closing, entry taps and connection events act on all three. A tap marks the entry, sets the
 * shared screenChange value and starts the close; the navigator changes screen only once the
 * drawer has closed. Slides run as tweens, so tests call waitSettled() before they compare
 * positions. A listener set up in init() counts menu clicks and notes which screen was active at
 * that moment.
 */
#include "screens/SlideMenu.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/Tween.h"
#include "support/ui/DrawerStage.h"

#include <QtTest>

#include <memory>

namespace
{
constexpr double kClock = 0.2; // every slide and delay runs five times faster

// One helper for two flags: true collects the labels of selected buttons, false those of enabled
// ones. Labels keep the button order, so a comparison checks the order too.
QStringList flags(const SlideMenu &menu, bool selected)
{
    QStringList labels;
    for (Button *button : menu.buttons()) {
        if (selected ? button->isSelected() : button->isEnabled())
            labels << button->label();
    }
    return labels;
}

QString labelOf(const SlideMenu &menu, const QString &screenId)
{
    for (const SlideMenuEntry &entry : menu.entries().entries()) {
        if (entry.screenId == screenId)
            return entry.label;
    }
    return QString();
}

// Looks only at tweens on the drawer and the navigator. The lock screen and the delayed drop of
// the open flag are not covered, which is why tests wait for those separately.
bool settled(const SlideMenu &menu, const DrawerStage &stage)
{
    return Tween::tweensOf(&menu).isEmpty() && Tween::tweensOf(stage.navigator).isEmpty();
}
} // namespace

class TestSlideMenu : public QObject
{
    Q_OBJECT
    std::unique_ptr<DrawerStage> stage;
    SlideMenu *menu = nullptr;
    int menuClicks = 0;
    // The active screen at the time of the click event; it proves that the event comes before the
    // screen change.
    QString shownWhenClicked;

    // Shared through DynamicConfig: an entry tap turns it on, and a direct hide() turns it off.
    bool screenChange() const { return DynamicConfig::instance()->getValue("screenChange").toBool(); }
    // Goes from the screen id to the entry's label and from there to the button with that label.
    // It returns after the first match, so the failure is reached only if no button fits.
    void tap(const QString &screenId)
    {
        for (Button *button : menu->buttons()) {
            if (button->label() == labelOf(*menu, screenId)) {
                button->trigger();
                return;
            }
        }
        QFAIL(qPrintable("no button for " + screenId));
    }
    void waitSettled() { QTRY_VERIFY_WITH_TIMEOUT(settled(*menu, *stage), 2000); }

private Q_SLOTS:
    void initTestCase() { KitTime::setFactor(kClock); }

    void init()
    {
        stage = DrawerStage::withEnglishTexts();
        menu = stage->addMainDrawer();
        menuClicks = 0;
        // Registered after the counter is cleared and before the first screen is shown, so a click
        // raised during start-up would be counted as well.
        GlobalEventDispatcher::instance()->addEventListener(
            GlobalEvent::MENU_CLICK, this, "click", [this](GlobalEvent &) {
                ++menuClicks;
                shownWhenClicked = stage->navigator->activeScreenID();
            });
        QVERIFY(stage->showAndSettle("mainMenu"));
    }

    void cleanup()
    {
        // The listener reads the navigator through the stage, so it has to go before the stage
        // does.
        GlobalEventDispatcher::instance()->removeAllListeners(this);
        stage.reset();
    }

    void startsClosedOutOfViewWithTheOfflineEntries()
    {
        // Parked one full width to the left, so its right edge touches the left border of the
        // view.
        QCOMPARE(menu->x(), -menu->width());
        QVERIFY(!menu->isVisible());
        QVERIFY(!menu->_open);
        QCOMPARE(menu->buttons().size(), 8);
        QCOMPARE(flags(*menu, false), QStringList({"Scanner", "Error Report", "Imprint"}));
        QCOMPARE(flags(*menu, true), QStringList({"Scanner"}));
    }

    void showPushesTheNavigatorAndHideBringsItBack()
    {
        menu->show();
        QVERIFY(menu->_open);
        QVERIFY(menu->isVisible());
        QVERIFY(stage->lockScreen->isVisible());
        waitSettled();
        QCOMPARE(menu->x(), 0.0);
        // The navigator moves right by exactly the drawer's width, so the two lie side by side.
        QCOMPARE(stage->navigator->x(), menu->width());
        QCOMPARE(stage->lockScreen->opacity(), 0.1);

        // Set beforehand so that the check after hide() proves that hide() itself cleared it.
        DynamicConfig::instance()->setValue("screenChange", true);
        bool calledBack = false;
        menu->hide([&] { calledBack = true; });
        QVERIFY(!screenChange());
        QVERIFY(menu->_open); // the bubble view keeps its touch area a moment longer
        QTRY_VERIFY_WITH_TIMEOUT(!menu->_open, 1000);
        waitSettled();
        QVERIFY(calledBack);
        QCOMPARE(menu->x(), -menu->width());
        QCOMPARE(stage->navigator->x(), 0.0);
        QVERIFY(!menu->isVisible());
        // The lock screen goes away on its own schedule after the slides, so it gets its own wait.
        QTRY_VERIFY_WITH_TIMEOUT(!stage->lockScreen->isVisible(), 1000);
    }

    void aShowRightAfterAHideKeepsTheDrawerOpen()
    {
        menu->show();
        waitSettled();
        menu->hide();
        menu->show();
        waitSettled();
        // Waits three times the delay of the open flag. A delayed drop left over from hide() would
        // have closed the flag by then, even though show() followed.
        QTest::qWait(KitTime::ms(SlideMenu::OPEN_FLAG_DELAY_SECONDS) * 3);
        QVERIFY(menu->_open);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->x(), 0.0);
    }

    void anEntryTapClosesThenShowsItsScreen()
    {
        // Without a connection only Scanner, Error Report and Imprint are enabled, so the Settings
        // entry has to be unlocked first.
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_TRUE);
        menu->show();
        waitSettled();
        tap("settingsScreen");
        QVERIFY(screenChange());
        QVERIFY(DynamicConfig::instance()->scannerData().lastScan);
        QCOMPARE(flags(*menu, true), QStringList{"Settings"});
        QCOMPARE(stage->lockScreen->isVisible(), true);
        QCOMPARE(stage->navigator->activeScreenID(), QString("mainMenu")); // only after the close
        QTRY_COMPARE_WITH_TIMEOUT(stage->navigator->activeScreenID(), QString("settingsScreen"), 2000);
        QVERIFY(!stage->lockScreen->isVisible());
        QVERIFY(!menu->_open);
        // The first tap on an entry is not a repeat, so no click event is raised.
        QCOMPARE(menuClicks, 0);
    }

    void tappingTheShownScreenLeavesItInPlace()
    {
        Screen *home = stage->navigator->activeScreen();
        menu->show();
        waitSettled();
        tap("mainMenu");
        waitSettled();
        // Comparing pointers shows that the same screen object stayed, not a new one with the same
        // id.
        QCOMPARE(stage->navigator->activeScreen(), home);
        QVERIFY(!stage->navigator->isTransitionActive());
        QVERIFY(!menu->isVisible());
        QCOMPARE(menuClicks, 0); // the first tap after start never repeats
        QVERIFY(DynamicConfig::instance()->scannerData().lastScan);
    }

    void theSameEntryTappedAgainRaisesMenuClickBeforeTheScreenChange()
    {
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_TRUE);
        // Tapped while the drawer is closed: the entry still leads to its screen and is remembered
        // as the last one tapped.
        tap("settingsScreen");
        QTRY_COMPARE_WITH_TIMEOUT(stage->navigator->activeScreenID(), QString("settingsScreen"), 2000);
        QVERIFY(stage->showAndSettle("mainMenu")); // the Back key, as the root view carries it out
        // Moves the mark back to the home entry but leaves the remembered tap alone, so the next
        // Settings tap still counts as a repeat.
        menu->setToScreen();
        waitSettled();
        menu->show();
        waitSettled();
        tap("settingsScreen");
        QCOMPARE(menuClicks, 1);
        QCOMPARE(shownWhenClicked, QString("mainMenu"));
        QTRY_COMPARE_WITH_TIMEOUT(stage->navigator->activeScreenID(), QString("settingsScreen"), 2000);
    }

    // The two cases differ in what isOpen() says when the key is pressed. Shortly after the tap it
    // is still true, so the key means hide; after the flag drops it is false, so the key means
    // show.
    void theMenuKeyDuringAnEntryCloseDropsTheScreenChange_data()
    {
        QTest::addColumn<bool>("afterTheFlagDropped");
        QTest::newRow("within the first tenth: a plain close") << false;
        QTest::newRow("later: the drawer opens again") << true;
    }

    void theMenuKeyDuringAnEntryCloseDropsTheScreenChange()
    {
        QFETCH(bool, afterTheFlagDropped);
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_TRUE);
        menu->show();
        waitSettled();
        // What the screens' Menu key does, pressed right after the tap or the moment the flag drops.
        auto menuKey = [this] {
            if (menu->isOpen())
                menu->hide();
            else
                menu->show();
        };
        QMetaObject::Connection pressLater;
        if (afterTheFlagDropped)
            pressLater = connect(menu, &SlideMenu::openChanged, this, [&] {
                // Disconnects before acting, so that a further openChanged, such as one from the
                // reopening, cannot press the key a second time.
                disconnect(pressLater);
                menuKey();
            });
        tap("helpScreen");
        if (!afterTheFlagDropped)
            menuKey();
        waitSettled();
        // The connected lambda refers to local variables, so it must not outlive this test. If it
        // was never connected, or has already disconnected itself, this does nothing.
        disconnect(pressLater);
        // 1.1 s at factor 0.2 is about 220 ms: time for a screen change that was not dropped to
        // show itself.
        QTest::qWait(KitTime::ms(0.4 + 0.7));
        QCOMPARE(stage->navigator->activeScreenID(), QString("mainMenu"));
        QCOMPARE(menu->isOpen(), afterTheFlagDropped);
        QCOMPARE(menu->isVisible(), afterTheFlagDropped);
        // After a plain close hide() has cleared the value. Reopening with show() leaves it on,
        // yet the navigator still stays on the home screen.
        QCOMPARE(screenChange(), afterTheFlagDropped);
    }

    void setToScreenFollowsTheNavigator_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<bool>("closes");
        // This screen has no entry in the drawer. SlideMenuEntries::selectScreen() would clear all
        // marks for such an id, so the drawer has to treat it apart to keep Scanner marked.
        QTest::newRow("scan settings keeps the marks and the open drawer")
            << "scanSettingsScreen" << QStringList{"Scanner"} << false;
        QTest::newRow("another screen is marked and the drawer closes")
            << "imprintScreen" << QStringList{"Imprint"} << true;
    }

    void setToScreenFollowsTheNavigator()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, marked);
        QFETCH(bool, closes);
        menu->show();
        waitSettled();
        // Starts from false, so a true value afterwards can only come from setToScreen().
        DynamicConfig::instance()->setValue("screenChange", false);
        // setToScreen() takes no argument and follows the navigator, so the navigator has to be
        // switched first.
        stage->navigator->showScreen(screen);
        menu->setToScreen();
        QCOMPARE(flags(*menu, true), marked);
        QCOMPARE(screenChange(), closes);
        if (closes)
            QCOMPARE(stage->lockScreen->isVisible(), true);
        waitSettled();
        QCOMPARE(menu->isOpen(), !closes);
        QCOMPARE(stage->navigator->x(), closes ? 0.0 : menu->width());
    }

    void aScreenChangeHoldsTouchesOffAlsoWhenTheDrawerWasClosed()
    {
        stage->navigator->showScreen("imprintScreen");
        menu->setToScreen();
        QVERIFY(stage->lockScreen->isVisible());
        // With the drawer closed the lock screen is fainter than the 0.1 it has under an open
        // drawer, but it still covers the view until the change is over.
        QTRY_VERIFY_WITH_TIMEOUT(qFuzzyCompare(stage->lockScreen->opacity(), 0.01), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!stage->lockScreen->isVisible(), 1000);
        QVERIFY(!menu->isVisible());
    }

    void connectionEvents_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("selected");
        const QStringList all{"Scanner",      "Bubble View", "Flat View", "Data Manager",
                              "Error Report", "Settings",    "Help",      "Imprint"};
        const QStringList offline{"Scanner", "Error Report", "Imprint"};
        QTest::newRow("connected") << "mainMenu" << QStringList{"socketConnectionTrue"} << all
                                   << QStringList{"Scanner"};
        // The Bubble View entry is locked by the loss, and a locked entry does not keep its mark,
        // so nothing is selected.
        QTest::newRow("lost on the bubble view")
            << "panoramaScreen" << QStringList{"socketConnectionTrue", "socketConnectionFalse"} << offline
            << QStringList{};
        QTest::newRow("a running scan locks like a loss")
            << "mainMenu" << QStringList{"socketConnectionTrue", "scannerUpdateScanRunning"} << offline
            << QStringList{"Scanner"};
        QTest::newRow("ready after the scan unlocks without a connection event")
            << "mainMenu" << QStringList{"scannerUpdateScanRunning", "scannerUpdateScanReady"} << all
            << QStringList{"Scanner"};
    }

    void connectionEvents()
    {
        QFETCH(QString, shown);
        QFETCH(QStringList, events);
        QVERIFY(stage->showAndSettle(shown));
        // The drawer starts with Scanner marked and init() shows the home screen, so only another
        // screen needs the marks brought into line.
        if (shown != "mainMenu")
            menu->setToScreen();
        // The entries change before dispatchEvent() returns, so the checks below need no wait.
        for (const QString &type : events)
            GlobalEventDispatcher::instance()->dispatchEvent(type);
        QTEST(flags(*menu, false), "enabled");
        QTEST(flags(*menu, true), "selected");
    }
};

QTEST_MAIN(TestSlideMenu)
#include "tst_SlideMenu.moc"
