/*
 * Tests the behaviour shared by the screens through a small subclass with one part to freeze, a
 * recording drawer and a plain item as the pull-down bar. Touches, taps and keys go straight into
 * the frame, and the results are read from the positions of header and bar, from the drawer's list
 * of calls and from the frozen state of the content. Drags move at once, while snaps, parking and
 * delayed thaws need the event loop, so those are polled or waited for. Each test gets a new
 * screen, but drawer and bar are reused.
 */
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "kit/Drawer.h"
#include "kit/KitTime.h"
#include "kit/LayerFreeze.h"
#include "kit/ScreenHeader.h"
#include "kit/Tween.h"
#include "screens/ScreenFrame.h"
#include "support/TimerWindow.h"
#include "support/ui/NoteDrawer.h"

#include <QtTest>

namespace
{
// A frame with one part to freeze, as most screens are.
class FrameScreen : public ScreenFrame
{
public:
    FrameScreen() { addFlatPart(&content); }
    void scrollWithDrag() { setDragScrollContainer(&scroller); }
    // Both variant setters are called after initialize(), so the frame has to read these flags
    // when the button is tapped, not while it is set up.
    void playHomeScreen()
    {
        _variant.thawAtOnceOnClose = true;
        _variant.openAtOnce = true;
    }
    void playHelpScreen()
    {
        _variant.thawOnClose = false;
        _variant.freezeOnOpen = false;
    }
    QQuickItem content;
    ScrollContainer scroller;
};

struct Touch {
    TouchQuad::Phase phase;
    double y; // the touch's y on the 2D surface
};
} // namespace
// Lets a whole touch sequence travel through one test column. The macro must stand at global
// scope, after the type it names.
Q_DECLARE_METATYPE(QList<Touch>)

// The shared screen frame: the pull-down drag, the drawer button, the hardware keys and "menuClick".
class ScreenFrameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pullDown_data();
    void pullDown();
    void leftButtonOpensAfterParkingTheBar();
    void leftButtonClosesAndThawsLater();
    void leftButtonVariants_data();
    void leftButtonVariants();
    void menuKey_data();
    void menuKey();
    void backKeyLeadsHome();
    void dragStopsScrollingUntilSnapEnds();
    void menuClickThawsLaterUntilDisposed();

private:
    std::unique_ptr<FrameScreen> _screen;
    NoteDrawer _drawer;
    QQuickItem _bar;
};

void ScreenFrameTest::init()
{
    KitTime::setFactor(0.05);
    auto *config = DynamicConfig::instance();
    // Must come before the values below, which the reset would otherwise drop again.
    config->resetForTests();
    config->setValue("scale", 1.0); // header 100 high: v = touch y - 50
    config->setValue("StageWidth", 540);
    _bar.setSize(QSizeF(540, 60));
    // Parked position: the bar stays 50 above the header's y in the drags below, so a header at 30
    // goes with a bar at -20.
    _bar.setY(-50);
    // The drawer lives as long as the test object, so its state and calls from the previous test
    // are cleared by hand.
    _drawer._open = false;
    _drawer.calls.clear();
    _screen = std::make_unique<FrameScreen>();
    // Drawer and bar are handed over before initialize(), so the frame is complete when it starts.
    _screen->setOptionsData(&_drawer);
    _screen->setSlideDown(&_bar);
    _screen->initialize();
    QCOMPARE(_screen->header()->height(), 100.0);
}

void ScreenFrameTest::cleanup()
{
    // The bar outlives the screen, and a snap still running would go on moving it during the next
    // test.
    Tween::killTweensOf(&_bar);
    _screen.reset();
}

void ScreenFrameTest::pullDown_data()
{
    using P = TouchQuad::Phase;
    QTest::addColumn<QList<Touch>>("touches");
    QTest::addColumn<double>("headerY");
    QTest::addColumn<double>("barY");

    // A move counts only for v between 2 and 50, both excluded, and sets the header to v and the
    // bar to v - 50. Touch 80 gives v = 30, hence 30 and -20.
    QTest::newRow("drag inside the range moves both")
        << QList<Touch>{{P::Began, 60}, {P::Moved, 80}} << 30.0 << -20.0;
    QTest::newRow("began moves nothing") << QList<Touch>{{P::Began, 90}} << 0.0 << -50.0;
    QTest::newRow("v of exactly 2 is outside") << QList<Touch>{{P::Moved, 52}} << 0.0 << -50.0;
    QTest::newRow("v of exactly 50 is outside") << QList<Touch>{{P::Moved, 100}} << 0.0 << -50.0;
    // 70 and 98 give v = 20 and 48; 120 and 10 give 70 and -40, which are ignored, so header and
    // bar stay at 48 and -2.
    QTest::newRow("leaving the range keeps the last position")
        << QList<Touch>{{P::Moved, 70}, {P::Moved, 98}, {P::Moved, 120}, {P::Moved, 10}} << 48.0 << -2.0;
    // On release only the threshold counts: v = 95 - 50 = 45 is enough to snap down to 50 and 0,
    // and 44.9 is not.
    QTest::newRow("release at 45 snaps down") << QList<Touch>{{P::Moved, 90}, {P::Ended, 95}} << 50.0 << 0.0;
    QTest::newRow("release at 44.9 snaps back")
        << QList<Touch>{{P::Moved, 90}, {P::Ended, 94.9}} << 0.0 << -50.0;
    // The upper bound of 50 holds for moves, not for the release: v = 550 still snaps down.
    QTest::newRow("release far below pulls down")
        << QList<Touch>{{P::Moved, 60}, {P::Ended, 600}} << 50.0 << 0.0;
    QTest::newRow("release above the header snaps back")
        << QList<Touch>{{P::Moved, 95}, {P::Ended, -30}} << 0.0 << -50.0;
}

void ScreenFrameTest::pullDown()
{
    QFETCH(QList<Touch>, touches);
    QFETCH(double, headerY);
    QFETCH(double, barY);

    bool released = false;
    for (const Touch &t : touches) {
        _screen->onTouch(t.phase, QPointF(10, t.y));
        released = t.phase == TouchQuad::Phase::Ended;
    }
    // Only a release starts tweens. Without one the positions must be right at once, so nothing is
    // waited for.
    if (released)
        QTRY_VERIFY(Tween::tweensOf(_screen->header()).isEmpty() && Tween::tweensOf(&_bar).isEmpty());
    QCOMPARE(_screen->header()->y(), headerY);
    QCOMPARE(_bar.y(), barY);
}

void ScreenFrameTest::leftButtonOpensAfterParkingTheBar()
{
    // Pulls the bar down first, v = 45 being just enough, so that the tap has something to park.
    _screen->onTouch(TouchQuad::Phase::Moved, QPointF(0, 95));
    _screen->onTouch(TouchQuad::Phase::Ended, QPointF(0, 95));
    QTRY_COMPARE(_bar.y(), 0.0);

    _screen->menuButton_triggeredHandler();
    // The content freezes in the tap itself, before the drawer starts to move.
    QVERIFY(LayerFreeze::isFrozen(&_screen->content));
    QVERIFY(_drawer.calls.isEmpty()); // other screens open 0.01 s after the tap
    QTRY_COMPARE(_drawer.calls, QStringList{"show"});
    QTRY_COMPARE(_screen->header()->y(), 0.0);
    QTRY_COMPARE(_bar.y(), -50.0);
}

void ScreenFrameTest::leftButtonClosesAndThawsLater()
{
    _drawer._open = true;
    LayerFreeze::freeze(&_screen->content);
    _screen->menuButton_triggeredHandler();
    QCOMPARE(_drawer.calls, QStringList{"hide"});
    // Still frozen right after the tap; the thaw follows only after a delay.
    QVERIFY(LayerFreeze::isFrozen(&_screen->content));
    QTRY_VERIFY(!LayerFreeze::isFrozen(&_screen->content));
}

void ScreenFrameTest::leftButtonVariants_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("frozenOnOpen");
    QTest::addColumn<bool>("openedAtOnce");
    QTest::addColumn<bool>("thawedAtOnceOnClose");
    QTest::addColumn<bool>("thawedLaterOnClose");
    QTest::newRow("most screens") << "other" << true << false << false << true;
    // The home screen thaws at once and is simply still thawed later, hence true in both columns.
    QTest::newRow("home screen") << "home" << true << true << true << true;
    QTest::newRow("help screen") << "help" << false << false << false << false;
}

void ScreenFrameTest::leftButtonVariants()
{
    QFETCH(QString, screen);
    QFETCH(bool, frozenOnOpen);
    QFETCH(bool, openedAtOnce);
    QFETCH(bool, thawedAtOnceOnClose);
    QFETCH(bool, thawedLaterOnClose);
    if (screen == "home")
        _screen->playHomeScreen();
    else if (screen == "help")
        _screen->playHelpScreen();

    _screen->menuButton_triggeredHandler();
    QCOMPARE(LayerFreeze::isFrozen(&_screen->content), frozenOnOpen);
    QCOMPARE(_drawer.calls.contains("show"), openedAtOnce);
    QTRY_COMPARE(_drawer.calls, QStringList{"show"});

    // Frozen by hand, because the help screen does not freeze on opening. Otherwise its content
    // would already be thawed and the closing half would prove nothing.
    LayerFreeze::freeze(&_screen->content);
    _screen->menuButton_triggeredHandler();
    QCOMPARE(_drawer.calls.last(), QString("hide"));
    QCOMPARE(!LayerFreeze::isFrozen(&_screen->content), thawedAtOnceOnClose);
    // A thaw that is expected can be polled for. For the help screen the full delay has to pass
    // before "still frozen" means anything.
    if (thawedLaterOnClose)
        QTRY_VERIFY(!LayerFreeze::isFrozen(&_screen->content));
    else
        QVERIFY(waitPastInterval(KitTime::ms(ScreenFrame::kThawDelaySeconds)));
    QCOMPARE(!LayerFreeze::isFrozen(&_screen->content), thawedLaterOnClose);
}

void ScreenFrameTest::menuKey_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("call");
    QTest::newRow("closed: opens at once") << false << "show";
    QTest::newRow("open: closes") << true << "hide";
}

void ScreenFrameTest::menuKey()
{
    QFETCH(bool, open);
    QFETCH(QString, call);
    _drawer._open = open;
    // Puts the bar in its pulled-down place, so that opening by key can be seen to park it again
    // at -50.
    _bar.setY(0);
    QVERIFY(_screen->handleMenuButton());
    // Compared without waiting: unlike the button on most screens, the key opens the drawer with
    // no delay.
    QCOMPARE(_drawer.calls, QStringList{call});
    QVERIFY(!LayerFreeze::isFrozen(&_screen->content)); // the key neither freezes nor thaws
    if (!open)
        QTRY_COMPARE(_bar.y(), -50.0);
}

void ScreenFrameTest::backKeyLeadsHome()
{
    QString toScreen;
    auto *bus = GlobalEventDispatcher::instance();
    bus->addEventListener(GlobalEvent::CHANGE_NAVIGATOR_SCREEN, this, QByteArrayLiteral("probe"),
                          [&](GlobalEvent &e) { toScreen = e.value(BusRequests::TO_SCREEN).toString(); });
    QVERIFY(_screen->handleBackButton());
    // The listener writes to a local of this function, so it is taken off before the comparison,
    // which may return early.
    bus->removeAllListeners(this);
    QCOMPARE(toScreen, ScreenId::mainMenu);
}

void ScreenFrameTest::dragStopsScrollingUntilSnapEnds()
{
    _screen->scrollWithDrag();
    // The touch alone stops the scrolling, before anything has moved, so that list and header
    // don't follow the same finger.
    _screen->onTouch(TouchQuad::Phase::Began, QPointF(0, 60));
    QVERIFY(!_screen->scroller.verticalScrollEnabled());
    _screen->onTouch(TouchQuad::Phase::Moved, QPointF(0, 70));
    // Released at v = 20, below 45, so the header snaps back to 0.
    _screen->onTouch(TouchQuad::Phase::Ended, QPointF(0, 70));
    QVERIFY(!_screen->scroller.verticalScrollEnabled()); // only once the snap has ended
    QTRY_VERIFY(_screen->scroller.verticalScrollEnabled());
    QCOMPARE(_screen->header()->y(), 0.0);
}

void ScreenFrameTest::menuClickThawsLaterUntilDisposed()
{
    auto *bus = GlobalEventDispatcher::instance();
    LayerFreeze::freeze(&_screen->content);
    bus->dispatchEvent(GlobalEvent::MENU_CLICK);
    QVERIFY(LayerFreeze::isFrozen(&_screen->content));
    QTRY_VERIFY(!LayerFreeze::isFrozen(&_screen->content));

    // After dispose the screen hears nothing more.
    _screen->dispose();
    // Frozen again after dispose, so that a thaw could be noticed. The wait covers the whole
    // delay, because a late thaw would not show right after the event.
    LayerFreeze::freeze(&_screen->content);
    bus->dispatchEvent(GlobalEvent::MENU_CLICK);
    QVERIFY(waitPastInterval(KitTime::ms(ScreenFrame::kThawDelaySeconds)));
    QVERIFY(LayerFreeze::isFrozen(&_screen->content));
}

QTEST_MAIN(ScreenFrameTest)
#include "tst_ScreenFrame.moc"
