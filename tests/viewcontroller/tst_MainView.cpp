/*
 * Tests the app's root view on its own, with a fake atlas and no scanner. Each test gets a new
 * window, atlas and view from init(); the view stays empty until build() raises the event for a
 * loaded image package, and its first screen follows after a delay. Tests then send screen
 * requests or connection events over the global dispatcher, let settle() wait for the slide to
 * end, and read the navigator's active screen and history. Configuration, device kind, theme and
 * clock factor are global, so init() and cleanup() put them into a known state around each test.
 */
#include "support/ui/FakeAtlas.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "kit/KitTime.h"
#include "kit/Theme.h"
#include "loader/IconAtlas.h"
#include "platform/AppSettings.h"
#include "screens/SlideMenu.h"
#include "screens/SlideMenuDown.h"
#include "screens/SlideMenuRight.h"
#include "viewcontroller/LockScreen.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Sends an event the way the rest of the app does, so the view is tested through its listeners and
// not by direct calls.
void raise(const QString &type, const QVariant &data = QVariant())
{
    GlobalEventDispatcher::instance()->dispatchEvent(type, data);
}

} // namespace

// The root view: its build, the first screen, screen changes and the return home.
class MainViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void buildsOnceOnAtlas();
    // Qt Test calls a slot with the suffix _data first, to fill the table whose rows the slot of
    // the same name then runs through.
    void slideWidthByDevice_data();
    void slideWidthByDevice();
    void firstScreenAfterDelay();
    void returnHome_data();
    void returnHome();
    void twoLossesInARowShowHomeOnce();
    void lossBeforeFirstScreen();
    void changeToActiveScreenKeepsIt();
    void changeDuringSlideMarksTheShownScreen();
    void textureLookupInPackageOrder();
    void boxWithBorder_data();
    void boxWithBorder();

private:
    MainView *build();
    bool settle();

    // Holds the view as well: it is created under this window's content item and goes away with
    // the window.
    std::unique_ptr<QQuickWindow> _window;
    // Has to outlive the window, because the view in it uses the atlas.
    std::unique_ptr<FakeAtlas> _atlas;
    // Not owned, and dangling once the window is reset, until the next init() sets it again.
    MainView *_view = nullptr;
};

void MainViewTest::init()
{
    // Runs the kit's clock much faster, so that delays and slides take a fraction of their normal
    // time.
    KitTime::setFactor(0.05);
    auto *config = DynamicConfig::instance();
    config->resetForTests();
    // The configuration is filled before the view is created. The atlas below is made for the same
    // scale of 0.5, and the window has the same size as the stage.
    config->setValue("scale", 0.5);
    config->setValue("StageWidth", 540);
    config->setValue("StageHeight", 960);
    // Set for each test, since slideWidthByDevice() may have left the device as a tablet.
    AppSettings::current().device = AppSettings::DeviceKind::Phone;
    _atlas = std::make_unique<FakeAtlas>(FakeAtlas::styleTextures(0.5));
    _window = std::make_unique<QQuickWindow>();
    _window->resize(540, 960);
    _view = new MainView(_window->contentItem());
}

// The window goes first and takes the view with it, then the atlas can go. Clearing the shared
// theme keeps styles from adding up from one test to the next.
void MainViewTest::cleanup()
{
    _window.reset();
    _atlas.reset();
    Theme::instance()->clear();
}

// Returns as soon as the event is dispatched: the parts of the view exist, but no screen is shown
// yet.
MainView *MainViewTest::build()
{
    raise(GlobalEvent::IMAGE_PACKAGE_LOAD_COMPLETE);
    return _view;
}

// True once a screen is active and no slide is running, false after 3 seconds. The ID is tested
// too, because before the first screen there is no slide either. If a requested change hasn't
// begun yet, this returns at once with the old screen.
bool MainViewTest::settle()
{
    return QTest::qWaitFor(
        [&] {
            return !_view->navigator()->isTransitionActive() &&
                   !_view->navigator()->activeScreenID().isEmpty();
        },
        3000);
}

void MainViewTest::buildsOnceOnAtlas()
{
    QVERIFY(!_view->isBuilt());
    build();
    QVERIFY(_view->isBuilt());
    auto *config = DynamicConfig::instance();
    QCOMPARE(config->object("navigator"), _view->navigator());
    QCOMPARE(config->object("slideLeft"), _view->sliderMenu());
    QCOMPARE(config->object("slideRight"), _view->sliderMenuRight());
    QCOMPARE(config->object("slideDown"), _view->sliderMenuDown());
    // Only the total over the four kinds is fixed, so adding a style to any of them means raising
    // the 32.
    QCOMPARE(Theme::instance()->styleNames(ControlKind::Button).size() +
                 Theme::instance()->styleNames(ControlKind::Label).size() +
                 Theme::instance()->styleNames(ControlKind::TextInput).size() +
                 Theme::instance()->styleNames(ControlKind::Check).size(),
             qsizetype(32));

    // Places: the bar parked with 10 px in view, both drawers just outside, the lock below the header band.
    QCOMPARE(_view->sliderMenuDown()->y(), -50.0);
    QCOMPARE(_view->sliderMenuDown()->height(), 60.0);
    QCOMPARE(_view->sliderMenuDown()->width(), 540.0);
    // Minus its own width puts the right edge of the left drawer at 0; the tool drawer starts at
    // 540, the stage width.
    QCOMPARE(_view->sliderMenu()->x(), -_view->sliderMenu()->width());
    QCOMPARE(_view->sliderMenuRight()->x(), 540.0);
    QCOMPARE(_view->sliderMenuRight()->width(), 75.0);
    QVERIFY(!_view->lockScreen()->isVisible());
    QCOMPARE(_view->lockScreen()->opacity(), 0.1);
    QCOMPARE(_view->lockScreen()->y(), 50.0);
    // 50 + 910 = 960, so the lock screen reaches down to the bottom of the stage.
    QCOMPARE(_view->lockScreen()->height(), 910.0);

    // Bottom to top: navigator, lock screen, left drawer, tool drawer, status bar.
    const QList<QQuickItem *> children = _view->childItems();
    // For siblings with equal z, a later child is painted over an earlier one, so the order of
    // this list is what decides which part covers which.
    QCOMPARE(children, (QList<QQuickItem *>{_view->navigator(), _view->lockScreen(), _view->sliderMenu(),
                                            _view->sliderMenuRight(), _view->sliderMenuDown()}));

    ScreenNavigator *first = _view->navigator();
    // The same event a second time must leave the existing navigator in place; a new one would
    // lose its screens and history.
    build();
    QCOMPARE(_view->navigator(), first);
}

void MainViewTest::slideWidthByDevice_data()
{
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<double>("width");
    QTest::newRow("phone: four fifths") << false << 864.0;
    QTest::newRow("tablet: half") << true << 540.0;
}

void MainViewTest::slideWidthByDevice()
{
    QFETCH(bool, tablet);
    QFETCH(double, width);
    // Changed before build(), where the drawer's width is worked out: 1080 × 4/5 = 864 on a phone,
    // 1080 / 2 = 540 on a tablet. The window is still 540 wide, so the result follows the
    // configured width and not the window.
    DynamicConfig::instance()->setValue("StageWidth", 1080);
    AppSettings::current().device = tablet ? AppSettings::DeviceKind::Tablet : AppSettings::DeviceKind::Phone;
    build();
    QCOMPARE(DynamicConfig::instance()->number("slideWidth"), width);
    QCOMPARE(_view->sliderMenu()->width(), width);
}

void MainViewTest::firstScreenAfterDelay()
{
    build();
    // Right after the build the navigator is empty; the first screen comes only once the event
    // loop has run for a while.
    QCOMPARE(_view->navigator()->activeScreenID(), QString());
    QVERIFY(settle());
    QCOMPARE(_view->navigator()->activeScreenID(), QString("mainMenu"));
    QCOMPARE(_view->navigator()->_history, QStringList{"mainMenu"});
}

// Each row names the screen shown, the event raised and the screen expected afterwards. Help,
// imprint and home stay; the other screens listed give way to home.
void MainViewTest::returnHome_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("after");

    const QString lost = GlobalEvent::SOCKET_CONNECTION_FALSE;
    const QString running = GlobalEvent::SCANNER_UPDATE_SCAN_RUNNING;
    QTest::newRow("settings, connection lost: home") << "settingsScreen" << lost << "mainMenu";
    QTest::newRow("bubble view, scan running: home") << "panoramaScreen" << running << "mainMenu";
    QTest::newRow("error report is no exception: home") << "bugreportScreen" << lost << "mainMenu";
    QTest::newRow("help stays") << "helpScreen" << lost << "helpScreen";
    QTest::newRow("imprint stays") << "imprintScreen" << running << "imprintScreen";
    QTest::newRow("home stays") << "mainMenu" << lost << "mainMenu";
}

void MainViewTest::returnHome()
{
    QFETCH(QString, active);
    QFETCH(QString, event);
    QFETCH(QString, after);

    build();
    QVERIFY(settle());
    // The app already starts on the home screen, so only the other rows need a change.
    if (active != "mainMenu") {
        BusRequests::changeNavigatorScreen(active);
        QVERIFY(settle());
    }
    QCOMPARE(_view->navigator()->activeScreenID(), active);
    // Both values are noted before the event, as the checks below compare against them.
    const QStringList historyBefore = _view->navigator()->_history;
    const bool screenChangeBefore = DynamicConfig::instance()->getValue("screenChange").toBool();

    raise(event);
    // The return home starts after a short delay. Without this wait settle() would find the old
    // screen at rest and return before anything had happened.
    QTest::qWait(KitTime::ms(0.2) + 20);
    QVERIFY(settle());
    QCOMPARE(_view->navigator()->activeScreenID(), after);
    if (after != active) {
        // Straight to the navigator: home slides back in from the left, the drawer is not told.
        QCOMPARE(_view->navigator()->_history, historyBefore + QStringList{"mainMenu"});
        QVERIFY(_view->navigator()->transition().stack().isEmpty());
        QCOMPARE(DynamicConfig::instance()->getValue("screenChange").toBool(), screenChangeBefore);
    } else {
        // A screen that stays gets no history entry either.
        QCOMPARE(_view->navigator()->_history, historyBefore);
    }
}

// Two events that each lead home arrive back to back. Both are entered in the history, yet only
// one slide may run.
void MainViewTest::twoLossesInARowShowHomeOnce()
{
    build();
    QVERIFY(settle());
    BusRequests::changeNavigatorScreen(ScreenId::flatviewScreen);
    QVERIFY(settle());
    QSignalSpy starts(_view->navigator(), &ScreenNavigator::transitionStart);
    raise(GlobalEvent::SOCKET_CONNECTION_FALSE);
    raise(GlobalEvent::SCANNER_UPDATE_SCAN_RUNNING);
    // The history holds mainMenu, flatviewScreen, mainMenu, mainMenu: one home entry from the
    // start and one for each event. Waiting for the third makes sure both events have been handled
    // before slides are counted.
    QTRY_COMPARE(_view->navigator()->_history.count("mainMenu"), qsizetype(3));
    QVERIFY(settle());
    QCOMPARE(starts.count(), 1);
    QCOMPARE(_view->navigator()->activeScreenID(), QString("mainMenu"));
}

// The connection is lost while the first screen is still pending. The delayed start and the return
// home each add an entry, but home slides in just once.
void MainViewTest::lossBeforeFirstScreen()
{
    build();
    QSignalSpy starts(_view->navigator(), &ScreenNavigator::transitionStart);
    raise(GlobalEvent::SOCKET_CONNECTION_FALSE);
    QTRY_COMPARE(_view->navigator()->_history, (QStringList{"mainMenu", "mainMenu"}));
    QVERIFY(settle());
    QCOMPARE(starts.count(), 1);
}

void MainViewTest::changeToActiveScreenKeepsIt()
{
    build();
    QVERIFY(settle());
    BusRequests::changeNavigatorScreen(ScreenId::settingsScreen);
    QVERIFY(settle());
    Screen *settings = _view->navigator()->activeScreen();
    // Set to false first, so that true at the end can only come from the request below.
    DynamicConfig::instance()->setValue("screenChange", false);
    QSignalSpy starts(_view->navigator(), &ScreenNavigator::transitionStart);
    BusRequests::changeNavigatorScreen(ScreenId::settingsScreen);
    // Comparing the pointers shows that the very same screen object is kept, not a new one of the
    // same kind.
    QCOMPARE(_view->navigator()->activeScreen(), settings);
    QCOMPARE(starts.count(), 0);
    // The drawer was told to bring its marks in line, which closes it as a screen change.
    QVERIFY(DynamicConfig::instance()->getValue("screenChange").toBool());
}

// Asks for a second screen while the first is still sliding in. The later request must win, and
// the drawer must mark the screen that ends up showing.
void MainViewTest::changeDuringSlideMarksTheShownScreen()
{
    build();
    QVERIFY(settle());
    raise(GlobalEvent::SOCKET_CONNECTION_TRUE);
    BusRequests::changeNavigatorScreen(ScreenId::settingsScreen);
    // Without a running slide the next request would be an ordinary change and the test would
    // prove nothing.
    QVERIFY(_view->navigator()->isTransitionActive());
    BusRequests::changeNavigatorScreen(ScreenId::helpScreen);
    QTRY_COMPARE(_view->navigator()->activeScreenID(), QString("helpScreen"));
    QVERIFY(settle());
    // The request itself and the drawer's re-show of the screen it marks.
    QTRY_COMPARE(_view->navigator()->_history.count("helpScreen"), qsizetype(2));
    // All marked entries are gathered and compared as a list, so a mark left behind on
    // settingsScreen fails as well.
    QStringList marked;
    for (const SlideMenuEntry &entry : _view->sliderMenu()->entries().entries()) {
        if (entry.selected)
            marked << entry.screenId;
    }
    QCOMPARE(marked, QStringList{"helpScreen"});
}

void MainViewTest::textureLookupInPackageOrder()
{
    // Lives on the stack and is only lent to the configuration further down.
    IconAtlas atlas("MainViewTest", false, "1", 1);
    // The first id that contains the text wins, so "Play_main_btn" finds the inactive drawing first.
    atlas.addDrawing(":/qv/icons/Play_main_btn_inactive.svg", "Play_main_btn_inactive",
                     "Play_main_btn_inactive", QSizeF(20, 20));
    // The two drawings differ in size so that the result shows which one was found: 20 is the
    // first, 40 the second.
    atlas.addDrawing(":/qv/icons/Play_main_btn.svg", "Play_main_btn", "Play_main_btn", QSizeF(40, 40));
    QSignalSpy done(&atlas, &IconAtlas::completed);
    atlas.process();
    QVERIFY(done.wait(5000));
    // Put in place before build(), so the view has the package when its parts are made.
    DynamicConfig::instance()->setValue("imageDataPackage",
                                        QVariant::fromValue(static_cast<QObject *>(&atlas)));
    build();
    QCOMPARE(_view->getTextureByName("Play_main_btn").value<QImage>().size(), QSize(20, 20));
    // Both ids contain "btn", so this too gives the first one added.
    QCOMPARE(_view->getTextureByName("btn").value<QImage>().size(), QSize(20, 20));
    // A text found in no id gives an invalid variant and not an empty image.
    QVERIFY(!_view->getTextureByName("Stop").isValid());
    _window.reset(); // the view goes before the atlas it read
}

// The sizes are cut to whole numbers before the border is taken off: 70.9, 72.5 and 2.9 become 70,
// 72 and 2, which leaves 70 - 2·2 = 66 by 72 - 2·2 = 68 inside. For a 3 x 3 box with border 2 the
// inside would be -1 and is held at 0.
void MainViewTest::boxWithBorder_data()
{
    QTest::addColumn<double>("ww");
    QTest::addColumn<double>("hh");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<QRectF>("outer");
    QTest::addColumn<QRectF>("inner");
    QTest::newRow("70 x 72, border 2") << 70.0 << 72.0 << 2.0 << QRectF(0, 0, 70, 72) << QRectF(2, 2, 66, 68);
    QTest::newRow("fractions are cut") << 70.9 << 72.5 << 2.9 << QRectF(0, 0, 70, 72) << QRectF(2, 2, 66, 68);
    QTest::newRow("border thicker than the box")
        << 3.0 << 3.0 << 2.0 << QRectF(0, 0, 3, 3) << QRectF(2, 2, 0, 0);
}

void MainViewTest::boxWithBorder()
{
    QFETCH(double, ww);
    QFETCH(double, hh);
    QFETCH(double, thickness);
    QFETCH(QRectF, outer);
    QFETCH(QRectF, inner);
    const Skin box = MainView::getBoxWithBorder(ww, hh, QColor(0xFFFFFFu), QColor(0xB8B8B8u), thickness);
    QCOMPARE(box.layers.size(), qsizetype(2));
    // The border is no outline: layer 0 fills the whole box in the border colour, and layer 1 lays
    // the fill colour on top, inset by the thickness. Swapped layers would hide the fill.
    QCOMPARE(box.layers[0].rect, outer);
    QCOMPARE(box.layers[0].color, QColor(0xB8B8B8u));
    QCOMPARE(box.layers[1].rect, inner);
    QCOMPARE(box.layers[1].color, QColor(Qt::white));
}

QTEST_MAIN(MainViewTest)
#include "tst_MainView.moc"
