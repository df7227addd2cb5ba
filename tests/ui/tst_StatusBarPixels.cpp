#include "app/main.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/KitTime.h"
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopPlatform.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QTcpServer>
#include <QtTest>

// The running app on the X server: the root view's colours where they are fixed, before and after the
// first screen. The screenshots stay in the build folder.
class StatusBarPixelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Should the network module look for a scanner, it finds a closed port on loopback.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        AppSettings::current().scannerHost = QStringLiteral("127.0.0.1");
        AppSettings::current().commandPort = closed.serverPort();
        installDesktopPlatform();
    }
    void statusBarAndEmptyNavigator();
};

void StatusBarPixelsTest::statusBarAndEmptyNavigator()
{
    // A slow clock holds the first screen back long enough to see the empty navigator.
    KitTime::setFactor(10);
    qv::main app;
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::NETWORKDATA_COMPLETE);
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    QTRY_VERIFY_WITH_TIMEOUT(app.isSetUp(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(app.rootView() && app.rootView()->isBuilt(), 10000);
    QCOMPARE(app.rootView()->navigator()->activeScreenID(), QString());

    QImage frame = app.window()->grabWindow();
    QVERIFY(!frame.isNull());
    frame.save(QV_BUILD_DIR "/ui-status-bar-empty-navigator.png");

    // The parked bar leaves its lowest 10 px in view: the three thirds along the top edge.
    const int w = frame.width();
    const struct {
        QPoint at;
        QColor colour;
    } probes[] = {
        {{w / 6, 5}, QColor(0x006BB3u)},                  // battery
        {{w / 2, 5}, QColor(0x3CA143u)},                  // memory
        {{5 * w / 6, 5}, QColor(0x07783Au)},              // device
        {{w / 2, 12}, QColor(0xDAE0E3u)},                 // just below the bar: the clear colour
        {{w / 2, frame.height() / 2}, QColor(0xDAE0E3u)}, // the empty navigator
    };
    for (const auto &probe : probes) {
        const QColor got = frame.pixelColor(probe.at);
        QVERIFY2(qAbs(got.red() - probe.colour.red()) <= 2 && qAbs(got.green() - probe.colour.green()) <= 2 &&
                     qAbs(got.blue() - probe.colour.blue()) <= 2,
                 qPrintable(QStringLiteral("%1,%2: %3 instead of %4")
                                .arg(probe.at.x())
                                .arg(probe.at.y())
                                .arg(got.name(), probe.colour.name())));
    }

    // Then the home screen comes in, below the bar.
    KitTime::setFactor(1);
    QTRY_COMPARE_WITH_TIMEOUT(app.rootView()->navigator()->activeScreenID(), QString("mainMenu"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.rootView()->navigator()->isTransitionActive(), 10000);
    QTest::qWait(1500); // the home screen's own slide-ins
    frame = app.window()->grabWindow();
    frame.save(QV_BUILD_DIR "/ui-home.png");
    QCOMPARE(frame.pixelColor(w / 6, 5).name(), frame.pixelColor(w / 6, 2).name()); // the bar stays on top

    // Dragging the header down pulls the bar down with it; the release below 45 px snaps it open.
    QQuickWindow *window = app.window();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(w / 2, 30));
    for (int y = 40; y <= 100; y += 10)
        QTest::mouseMove(window, QPoint(w / 2, y));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(w / 2, 100));
    auto *bar = qobject_cast<QQuickItem *>(DynamicConfig::instance()->object("slideDown"));
    QVERIFY(bar);
    QTRY_COMPARE(bar->y(), 0.0);
    frame = window->grabWindow();
    frame.save(QV_BUILD_DIR "/ui-pulled-down.png");
    QCOMPARE(frame.pixelColor(w / 6 + 60, 50), QColor(0x006BB3u)); // the whole battery segment is in view

    // The Menu key (F1 on the desktop) reaches the home screen through the window and opens the drawer.
    QTest::keyClick(app.window(), Qt::Key_F1);
    auto *drawer = DynamicConfig::instance()->object("slideLeft");
    QVERIFY(drawer);
    QTRY_VERIFY(drawer->property("_open").toBool());
    QTest::qWait(600);
    frame = app.window()->grabWindow();
    frame.save(QV_BUILD_DIR "/ui-drawer.png");
    QCOMPARE(frame.pixelColor(20, frame.height() - 20), QColor(Qt::white));
}

QTEST_MAIN(StatusBarPixelsTest)
#include "tst_StatusBarPixels.moc"
