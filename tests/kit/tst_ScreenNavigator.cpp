/*
 * Follows screens through a navigator: creation, initialisation, slide, disposal and the routing
 * of hardware keys. A test screen writes its life cycle to a shared log, and the tests compare
 * that log to pin down the order of steps. Showing a screen starts a transition that runs in the
 * event loop, so most tests call settle() before they look at the outcome or ask for the next
 * screen. The key tests call the filter directly and read its answer.
 */
#include "kit/HardwareKeyFilter.h"
#include "kit/KitTime.h"
#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Shared by all the logging screens of a test, so the entries of the old and the new screen appear
// in their true order. init() empties it.
QStringList g_log;

// A screen that writes its life cycle into the log, with the property the navigator sets.
class LoggingScreen : public Screen
{
    Q_OBJECT
    Q_PROPERTY(QString tag READ tag WRITE setTag)
public:
    LoggingScreen() { ++created; }
    // The count goes up in initialize() but down here, so it balances only for screens that were
    // initialised before they are destroyed.
    ~LoggingScreen() override { --alive; }
    QString tag() const { return _tag; }
    void setTag(const QString &tag) { _tag = tag; }
    void initialize() override
    {
        ++alive;
        // The tag is logged along with the id, so "a.init(A)" also proves that the navigator set
        // the property before it called initialize().
        g_log << screenID() + ".init(" + _tag + ")";
        // The owner must be known by now and the start signal not yet sent, or the screen would
        // miss its own start. During a change both screens are connected, which is why a.start and
        // b.start both appear. Passing this as context ends the connection with the screen.
        connect(owner(), &ScreenNavigator::transitionStart, this, [this] { g_log << screenID() + ".start"; });
        connect(owner(), &ScreenNavigator::transitionComplete, this,
                [this] { g_log << screenID() + ".complete"; });
    }
    void dispose() override { g_log << screenID() + ".dispose"; }

    static inline int created = 0;
    static inline int alive = 0;

private:
    QString _tag;
};

// Registers four ids for the same screen type, with the id in capitals as tag. Nothing is created
// yet; an instance is made on show. The width of 400 is the distance that the slide test expects.
std::unique_ptr<ScreenNavigator> makeNavigator()
{
    auto navigator = std::make_unique<ScreenNavigator>();
    navigator->setSize(QSizeF(400, 600));
    for (const char *id : {"a", "b", "c", "d"})
        navigator->addScreen(QString::fromLatin1(id), ScreenNavigatorItem::of<LoggingScreen>(
                                                          {{"tag", QString::fromLatin1(id).toUpper()}}));
    return navigator;
}

// Runs the event loop until the transition ends and gives false after two seconds. It returns at
// once if none is active, so it must follow the call that starts one.
bool settle(ScreenNavigator &navigator)
{
    return QTest::qWaitFor([&] { return !navigator.isTransitionActive(); }, 2000);
}
} // namespace

// The navigator: a new instance per show, the active id kept, the slides and the life-cycle notices.
class ScreenNavigatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Shortens the kit's times so that the slides end quickly. The factor is global, so it is
        // set again before each test.
        KitTime::setFactor(0.02);
        g_log.clear();
        LoggingScreen::created = 0;
    }

    void firstScreenAtOnceWithBothNotices();
    void changeOrderAndDisposal();
    void newInstanceOnEveryShowOfAnotherScreen();
    void activeIdKeptInPlace();
    void slidesFromTheStack();
    void requestDuringTransitionShownAfterIt();
    void unknownIdChangesNothing();
    void hardwareKeysReachActiveScreen_data();
    void hardwareKeysReachActiveScreen();
    void focusedLayerAboveTheAppKeepsTheKeys();
};

void ScreenNavigatorTest::firstScreenAtOnceWithBothNotices()
{
    auto navigator = makeNavigator();
    QCOMPARE(navigator->activeScreenID(), QString());
    Screen *a = navigator->showScreen("a");
    QVERIFY(a);
    // Read before any event is processed: the first screen does not slide in but stands in place
    // at full size straight away.
    QCOMPARE(a->x(), 0.0);
    QCOMPARE(a->size(), navigator->size());
    QCOMPARE(navigator->activeScreenID(), QString("a"));
    QVERIFY(settle(*navigator));
    QCOMPARE(g_log, (QStringList{"a.init(A)", "a.start", "a.complete"}));
}

void ScreenNavigatorTest::changeOrderAndDisposal()
{
    auto navigator = makeNavigator();
    navigator->showScreen("a");
    QVERIFY(settle(*navigator));
    // Drops the entries of the first show, leaving only the change from a to b to compare.
    g_log.clear();

    QPointer<Screen> a = navigator->activeScreen();
    navigator->showScreen("b");
    QVERIFY(settle(*navigator));
    // b is made and initialised before the start notice; a is disposed before the end notice.
    QCOMPARE(g_log, (QStringList{"b.init(B)", "a.start", "b.start", "a.dispose", "b.complete"}));
    // The pointer clears itself when the screen is destroyed. Disposal is already logged, but
    // destruction may come later in the event loop, so it is polled for.
    QTRY_VERIFY(!a);
}

void ScreenNavigatorTest::newInstanceOnEveryShowOfAnotherScreen()
{
    auto navigator = makeNavigator();
    QList<QPointer<Screen>> seen;
    // Going a, b, a makes three instances: the second a is a new object, and the first one is gone
    // by then.
    for (const char *id : {"a", "b", "a"}) {
        seen << navigator->showScreen(QString::fromLatin1(id));
        QVERIFY(settle(*navigator));
    }
    QCOMPARE(LoggingScreen::created, 3);
    QTRY_VERIFY(!seen[0] && !seen[1] && seen[2]);
    QTRY_COMPARE(LoggingScreen::alive, 1);
}

void ScreenNavigatorTest::activeIdKeptInPlace()
{
    auto navigator = makeNavigator();
    Screen *a = navigator->showScreen("a");
    QVERIFY(settle(*navigator));
    // The spy is attached after the first transition, so a count of 0 means that asking for the
    // active id started nothing.
    QSignalSpy starts(navigator.get(), &ScreenNavigator::transitionStart);
    QCOMPARE(navigator->showScreen("a"), a);
    QCOMPARE(starts.count(), 0);
    QCOMPARE(LoggingScreen::created, 1);
    QCOMPARE(a->x(), 0.0);
}

void ScreenNavigatorTest::slidesFromTheStack()
{
    // Long enough a delay to look at the positions before the slide starts.
    KitTime::setFactor(0.2);
    // The longer factor applies to this test alone, as init() sets the short one again before the
    // next.
    auto navigator = makeNavigator();
    navigator->showScreen("a");
    QVERIFY(settle(*navigator));

    Screen *b = navigator->showScreen("b");
    // No event has been processed since showScreen(), so this is the starting position: one
    // navigator width, 400, to the right.
    QCOMPARE(b->x(), 400.0); // waits at the right during the delay
    QVERIFY(settle(*navigator));
    QCOMPARE(b->x(), 0.0);

    Screen *a = navigator->showScreen("a");
    QCOMPARE(a->x(), -400.0); // comes back from the left
    QVERIFY(settle(*navigator));
    QCOMPARE(a->x(), 0.0);
    // Leaving a put it on the stack, and going back to it took it off again.
    QVERIFY(navigator->transition().stack().isEmpty());
}

void ScreenNavigatorTest::requestDuringTransitionShownAfterIt()
{
    auto navigator = makeNavigator();
    navigator->showScreen("a");
    QVERIFY(settle(*navigator));
    navigator->showScreen("b");
    // No event runs between these calls, so the slide to b is still active and the requests have
    // to wait. The null result says that no screen was made yet.
    QCOMPARE(navigator->showScreen("c"), nullptr);
    QCOMPARE(navigator->showScreen("d"), nullptr); // the last request wins
    QCOMPARE(navigator->activeScreenID(), QString("b"));
    QTRY_COMPARE_WITH_TIMEOUT(navigator->activeScreenID(), QString("d"), 2000);
    QVERIFY(settle(*navigator));
    // Three screens in all, a, b and d: the request for c was replaced before an instance was
    // made.
    QCOMPARE(LoggingScreen::created, 3);
    QVERIFY(!g_log.contains("c.init(C)"));
}

void ScreenNavigatorTest::unknownIdChangesNothing()
{
    auto navigator = makeNavigator();
    Screen *a = navigator->showScreen("a");
    QVERIFY(settle(*navigator));
    // Must be set before the call. It keeps the expected warning out of the output and also fails
    // the test if that warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no screen registered"));
    QCOMPARE(navigator->showScreen("nowhere"), nullptr);
    QCOMPARE(navigator->activeScreen(), a);
    QVERIFY(!navigator->isTransitionActive());
}

void ScreenNavigatorTest::hardwareKeysReachActiveScreen_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<QString>("handled");

    QTest::newRow("Back key") << int(Qt::Key_Back) << true << "back";
    QTest::newRow("Escape is Back") << int(Qt::Key_Escape) << true << "back";
    QTest::newRow("Menu key") << int(Qt::Key_Menu) << true << "menu";
    QTest::newRow("F1 is Menu") << int(Qt::Key_F1) << true << "menu";
    QTest::newRow("no handler: left to the platform") << int(Qt::Key_Back) << false << "";
    QTest::newRow("other keys pass") << int(Qt::Key_A) << true << "";
}

void ScreenNavigatorTest::hardwareKeysReachActiveScreen()
{
    QFETCH(int, key);
    QFETCH(bool, withHandler);
    QFETCH(QString, handled);

    QQuickWindow window;
    auto *navigator = new ScreenNavigator;
    navigator->setParentItem(window.contentItem());
    // The parent item places the navigator in the scene, while the QObject parent makes the window
    // its owner.
    navigator->setParent(&window);
    navigator->addScreen("a", ScreenNavigatorItem::of<LoggingScreen>());
    // There is no wait here, as a first screen becomes active within the call.
    Screen *screen = navigator->showScreen("a");
    QString got;
    if (withHandler) {
        screen->setBackButtonHandler([&] { got = "back"; });
        screen->setMenuButtonHandler([&] { got = "menu"; });
    }
    // The filter's answer is what decides whether the platform sees the key.
    HardwareKeyFilter filter(&window, navigator);
    // The filter is called through QObject, where eventFilter() is public, so that its return
    // value can be read. True means the key goes no further.
    QObject *asObject = &filter;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    const bool pressTaken = asObject->eventFilter(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    // The release must get the same answer as the press, or the platform would see half of a key
    // stroke that the app has handled.
    const bool releaseTaken = asObject->eventFilter(&window, &release);
    QCOMPARE(got, handled);
    QCOMPARE(pressTaken, !handled.isEmpty());
    QCOMPARE(releaseTaken, !handled.isEmpty());
}

void ScreenNavigatorTest::focusedLayerAboveTheAppKeepsTheKeys()
{
    QQuickWindow window;
    auto *root = new QQuickItem(window.contentItem());
    auto *navigator = new ScreenNavigator;
    navigator->setParentItem(root);
    navigator->setParent(root);
    navigator->addScreen("a", ScreenNavigatorItem::of<LoggingScreen>());
    Screen *screen = navigator->showScreen("a");
    int backs = 0;
    screen->setBackButtonHandler([&] { ++backs; });
    auto *field = new QQuickItem(screen); // focus inside the app: the screen still gets the key
    auto *dialog = new QQuickItem(window.contentItem()); // a layer beside the app's tree
    window.show();
    // Active focus items exist only in an active window, so the focus checks below depend on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    HardwareKeyFilter filter(&window, navigator);
    QObject *asObject = &filter;
    auto press = [&] {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        return asObject->eventFilter(&window, &event);
    };
    field->forceActiveFocus();
    QVERIFY(press());
    dialog->forceActiveFocus();
    // Confirms that focus really moved to the dialog, so that the refusal that follows is due to
    // it.
    QCOMPARE(window.activeFocusItem(), dialog);
    QVERIFY(!press());
    // The handler ran for the press with focus inside the screen and not for the one with focus in
    // the dialog.
    QCOMPARE(backs, 1);
}

QTEST_MAIN(ScreenNavigatorTest)
#include "tst_ScreenNavigator.moc"
