/*
 * Runs the help screen against a FakeWebView, which the factory hands out instead of the
 * platform's view, and checks what the screen tells it: address, rectangle, zoom, filter and
 * messages. init() sets scanner address, port and type, from which the page address is made, and
 * registers the screen with a drawer and a bar as its properties. The view is made when the
 * slide-in has ended and is gone when the slide-out starts, so `view` is null before the one and
 * must not be used after the other.
 */
#include "screens/HelpScreen.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/KitTime.h"
#include "kit/ScreenHeader.h"
#include "kit/Tween.h"
#include "network/WIFIObj.h"
#include "platform/AppSettings.h"
#include "platform/EmbeddedWebView.h"
#include "support/ConnectedScanner.h"
#include "support/ui/DrawerStage.h"
#include "support/ui/NoteDrawer.h"

#include <QDesktopServices>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace
{
// The platform's view as the screen drives it, with what it was told.
class FakeWebView : public EmbeddedWebView
{
public:
    FakeWebView() { ++alive; }
    ~FakeWebView() override { --alive; }
    // Keeps the latest rectangle only, which is the one the table in rectangles() compares.
    void setRect(const QRectF &windowRect) override { rect = windowRect; }
    void attach() override { attached = true; }
    void load(const QUrl &url) override { loaded << url; }
    bool canGoBack() const override { return history; }
    void goBack() override { ++backs; }
    // Kept so that a test can play the platform and ask the filter about addresses of its own.
    void setNavigationFilter(std::function<bool(const QUrl &)> f) override { allow = std::move(f); }
    void setZoomFactor(double factor) override { zoom = factor; }
    void showMessage(const QString &text) override { messages << text; }

    // Counts over all instances, so a test can tell whether a view still exists without touching a
    // pointer to a deleted one.
    static inline int alive = 0;
    QRectF rect;
    bool attached = false;
    QList<QUrl> loaded;
    bool history = false;
    int backs = 0;
    std::function<bool(const QUrl &)> allow;
    double zoom = 1;
    QStringList messages;
};

// Where the platform would open a web page in the desktop's browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this by its name, so it has to stay a slot that takes one QUrl.
    void open(const QUrl &url) { opened << url; }
};

// At scale 1 the header is 100 high, so a touch at y means v = y - 50.
constexpr double kHalfHeader = 50;
} // namespace

// The help screen's web view: when it exists, what it loads, where it lies and its history.
class TestHelpScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<DrawerStage> stage;
    // Drawer, bar and wifi live as long as the test object while screen and config get plain
    // pointers to them, so init() puts their state back instead of making them anew.
    NoteDrawer drawer;
    QQuickItem bar;
    WIFIObj wifi;
    // Set by the factory when the screen asks for a view. It is not cleared when that view is
    // deleted; only init() makes it null again.
    FakeWebView *view = nullptr;

    HelpScreen *help() const { return qobject_cast<HelpScreen *>(stage->navigator->activeScreen()); }
    // Goes by way of mainMenu, so the help screen is entered anew even when a test calls this a
    // second time.
    void showHelp()
    {
        QVERIFY(stage->showAndSettle("mainMenu"));
        QVERIFY(stage->showAndSettle("helpScreen"));
        QVERIFY(help());
        QVERIFY(view);
    }
    // Takes the pull v that the table speaks of and turns it into the touch's height: v = 30 is a
    // touch at y = 80.
    void touch(TouchQuad::Phase phase, double v) { help()->onTouch(phase, QPointF(10, v + kHalfHeader)); }

private Q_SLOTS:
    void initTestCase()
    {
        KitTime::setFactor(0.05);
        EmbeddedWebView::setFactory([this] { return view = new FakeWebView; });
    }

    void init()
    {
        stage = DrawerStage::withEnglishTexts();
        drawer._open = false;
        drawer.calls.clear();
        bar.setSize({DrawerStage::WIDTH, 60});
        bar.setY(-50);
        view = nullptr;
        wifi.server = "192.168.0.1";
        DynamicConfig::instance()->setValue("wifiConnector", QVariant::fromValue<QObject *>(&wifi));
        // Put back for each test, since one of them sets 8080.
        AppSettings::current().httpPort = 80;
        connectScanner();
        // Has to follow connectScanner(), which fills in a type of its own.
        scannerModel().info.typ = "ORVIDE® 7340";
        stage->navigator->addScreen(
            "helpScreen",
            ScreenNavigatorItem::of<HelpScreen>({{"optionsData", QVariant::fromValue<QObject *>(&drawer)},
                                                 {"slideDown", QVariant::fromValue<QObject *>(&bar)}}));
    }

    void cleanup()
    {
        // The bar outlives the screen, so a tween left on it could go on moving it in the next
        // test.
        Tween::killTweensOf(&bar);
        stage.reset();
        QCOMPARE(FakeWebView::alive, 0);
    }

    void theViewLivesFromTheSlideInToTheSlideOut()
    {
        QVERIFY(stage->showAndSettle("mainMenu"));
        stage->navigator->showScreen("helpScreen");
        QVERIFY(help());
        QVERIFY(!view); // still sliding in
        QTRY_VERIFY(view);
        QVERIFY(view->attached);
        QCOMPARE(view->loaded, QList<QUrl>{QUrl("http://192.168.0.1/help/index-i7340.qv.html")});
        QCOMPARE(help()->header()->title(), QString("Help"));

        QPointer<HelpScreen> leaving = help();
        stage->navigator->showScreen("imprintScreen");
        QCOMPARE(FakeWebView::alive, 0); // gone before the next screen slides in
        // The screen itself is still there, sliding out; only its view has gone.
        QVERIFY(leaving);
        QTRY_VERIFY(!leaving);
    }

    void theViewShowsOnlyTheScannersHelpPages()
    {
        // Set before the screen is shown, so that page address and filter are made with this port.
        AppSettings::current().httpPort = 8080;
        showHelp();
        // Calling an empty std::function throws, so its presence is checked first.
        QVERIFY(view->allow);
        QVERIFY(view->allow(QUrl("http://192.168.0.1:8080/help/scanning-i7340.qv.html")));
        QVERIFY(!view->allow(QUrl("http://192.168.0.1/help/index-i7340.qv.html"))); // another port
        QVERIFY(!view->allow(QUrl("http://192.168.0.2:8080/help/index-i7340.qv.html")));
        QVERIFY(!view->allow(QUrl("javascript:alert(1)")));

        // A web page elsewhere goes to the desktop's browser; any other address goes nowhere.
        Browser browser;
        QDesktopServices::setUrlHandler("https", &browser, "open");
        // The file scheme gets a handler as well, because a file address passed on to the desktop
        // would otherwise leave no trace in `opened`.
        QDesktopServices::setUrlHandler("file", &browser, "open");
        Q_EMIT view->navigationRefused(QUrl("https://www.scanner-systems.example/manual"));
        Q_EMIT view->navigationRefused(QUrl("file:///etc/passwd"));
        // The handlers point to a local object and are taken off before it goes out of scope.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(browser.opened, QList<QUrl>{QUrl("https://www.scanner-systems.example/manual")});
    }

    void pagesScaleWithTheLayoutFactor_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("zoom");
        // The zoom is twice the layout factor: 0.5 gives 1 and 1 gives 2.
        QTest::newRow("163-DPI phone") << 0.5 << 1.0;
        QTest::newRow("326-DPI phone or tablet") << 1.0 << 2.0;
    }
    void pagesScaleWithTheLayoutFactor()
    {
        QFETCH(double, scale);
        DynamicConfig::instance()->setValue("scale", scale);
        showHelp();
        QTEST(view->zoom, "zoom");
    }

    void aPageThatCannotLoadSaysSoInTheViewAndLoadsAgainNextTime()
    {
        showHelp();
        QVERIFY(view->messages.isEmpty());
        // The fake loads nothing, so the test reports the failure in the platform's place.
        Q_EMIT view->loadFailed(view->loaded.first());
        QCOMPARE(view->messages, QStringList{"The scanner's help pages cannot be reached."});
        QVERIFY(stage->showAndSettle("mainMenu"));
        QTRY_COMPARE(FakeWebView::alive, 0);
        showHelp();
        // One entry only: this is a new view with a first load of its own, not a second load in
        // the old one.
        QCOMPARE(view->loaded, QList<QUrl>{QUrl("http://192.168.0.1/help/index-i7340.qv.html")});
        QVERIFY(view->messages.isEmpty());
    }

    void aScannerWithoutTypeLeavesTheViewBlank()
    {
        // Without a type the page address is empty. showHelp() still finds a view, but nothing is
        // loaded into it.
        scannerModel().info.typ.clear();
        showHelp();
        QVERIFY(view->loaded.isEmpty());
    }

    void theBackButtonWalksTheHistoryWhenThereIsOne()
    {
        QVERIFY(stage->showAndSettle("mainMenu"));
        stage->navigator->showScreen("helpScreen");
        help()->backButton()->trigger(); // before the view exists: nothing
        QTRY_VERIFY(view);
        help()->backButton()->trigger();
        QCOMPARE(view->backs, 0);
        view->history = true;
        help()->backButton()->trigger();
        QCOMPARE(view->backs, 1);
        QCOMPARE(help()->header()->rightItems(), QList<QQuickItem *>{help()->backButton()});
    }

    void rectangles_data()
    {
        QTest::addColumn<double>("ios7Fix");
        // Steps are read by the loop in rectangles(): a plain word, or "drag" and "release" with
        // the pull v behind them.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QRectF>("rect");

        const double w = DrawerStage::WIDTH;
        // The view starts below the header of 100 and fills the rest of the stage, 100 + 1500 =
        // 1600.
        QTest::newRow("at rest when made") << 0.0 << QStringList{} << QRectF(0, 100, w, 1500);
        // An open drawer moves the view 800 to the right and leaves its size alone.
        QTest::newRow("drawer opened by the button")
            << 0.0 << QStringList{"button"} << QRectF(800, 100, w, 1500);
        QTest::newRow("drawer opened by the Menu key")
            << 0.0 << QStringList{"menu"} << QRectF(800, 100, w, 1500);
        QTest::newRow("drawer closed by the button")
            << 0.0 << QStringList{"button", "button"} << QRectF(0, 100, w, 1500);
        QTest::newRow("drawer closed by the Menu key")
            << 0.0 << QStringList{"menu", "menu"} << QRectF(0, 100, w, 1500);
        QTest::newRow("Help tapped again")
            << 0.0 << QStringList{"button", "menuClick"} << QRectF(0, 100, w, 1500);
        // A pull of 30 lowers the top to 130 and takes the same 30 off the height, 1500 - 30 =
        // 1470.
        QTest::newRow("header dragged") << 0.0 << QStringList{"drag 30"} << QRectF(0, 130, w, 1470);
        QTest::newRow("drag out of range keeps the last place")
            << 0.0 << QStringList{"drag 30", "drag 60"} << QRectF(0, 130, w, 1470);
        QTest::newRow("released below 45 returns")
            << 0.0 << QStringList{"drag 30", "release 44.9"} << QRectF(0, 100, w, 1500);
        // From 45 on a release settles at a pull of 50, whatever the exact value, so the top is
        // 100 + 50; the row above stays just below that limit.
        QTest::newRow("released at 45 goes to 50")
            << 0.0 << QStringList{"drag 30", "release 45"} << QRectF(0, 150, w, 1450);
        // The release at 48 has settled at 150, and opening the drawer then takes the pull back,
        // so the top is 100 again.
        QTest::newRow("drawer opened while pulled down")
            << 0.0 << QStringList{"drag 48", "release 48", "button"} << QRectF(800, 100, w, 1500);
        QTest::newRow("iOS 7 at rest") << 40.0 << QStringList{} << QRectF(0, 140, w, 1500);
        QTest::newRow("iOS 7 dragged") << 40.0 << QStringList{"drag 30"} << QRectF(0, 170, w, 1470);
        // The release at 60 settles at 50 too: 40 + 100 + 50 = 190, and 190 + 1450 = 1640 is the
        // stage's height plus the 40.
        QTest::newRow("iOS 7 pulled down")
            << 40.0 << QStringList{"drag 30", "release 60"} << QRectF(0, 190, w, 1450);
    }

    void rectangles()
    {
        QFETCH(double, ios7Fix);
        QFETCH(QStringList, steps);
        QFETCH(QRectF, rect);
        DynamicConfig::instance()->setValue("ios7Fix", ios7Fix);
        showHelp();
        int drawerSteps = 0;
        for (const QString &step : steps) {
            const QStringList words = step.split(' ');
            if (step == "button")
                help()->menuButton_triggeredHandler();
            else if (step == "menu")
                help()->onMenuButton();
            else if (step == "menuClick")
                GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::MENU_CLICK);
            else if (words[0] == "drag")
                touch(TouchQuad::Phase::Moved, words[1].toDouble());
            else if (words[0] == "release")
                touch(TouchQuad::Phase::Ended, words[1].toDouble());
            // Waits until the drawer has noted the step. Otherwise the second "button" of a
            // closing row could come before the first had opened it.
            if (step == "button" || step == "menu") {
                ++drawerSteps;
                QTRY_COMPARE(drawer.calls.size(), drawerSteps); // the drawer opens 0.01 s later
            }
        }
        QCOMPARE(view->rect, rect);
        QCOMPARE(view->rect.bottom(), DrawerStage::HEIGHT + ios7Fix); // always down to the window's edge
    }
};

QTEST_MAIN(TestHelpScreen)
#include "tst_HelpScreen.moc"
