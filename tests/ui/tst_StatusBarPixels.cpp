#include "ScannerSimulator.h"
#include "app/main.h"
#include "config/DynamicConfig.h"
#include "kit/KitTime.h"
#include "kit/Tween.h"
#include "screens/MainScreen.h"
#include "screens/SlideMenuDown.h"
#include "support/ui/AppUnderTest.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QtTest>

namespace
{
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

struct Probe {
    QPoint at;
    QColor colour;
};

// Empty when every probe shows its colour, else what differs.
QString mismatches(const QImage &frame, const QList<Probe> &probes)
{
    QStringList out;
    for (const Probe &p : probes) {
        const QColor got = frame.pixelColor(p.at);
        if (!near(got, p.colour))
            out << QStringLiteral("%1,%2: %3 instead of %4")
                       .arg(p.at.x())
                       .arg(p.at.y())
                       .arg(got.name(), p.colour.name());
    }
    return out.join(QStringLiteral("; "));
}
} // namespace

// The running app on the X server against the simulator on loopback: the root view's colours where they
// are fixed, before the first screen and after the scanner's status arrived. The screenshots stay in the
// build folder.
class StatusBarPixelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statusBarEmptyNavigatorAndScannerStatus();

private:
    ScannerSimulator _scanner;
};

void StatusBarPixelsTest::initTestCase()
{
    // A low battery and a nearly full internal drive, so the scanner's status turns two thirds red.
    _scanner.model()->setBatteryPercent(20);
    _scanner.model()->setDriveFree(QStringLiteral("intern"), 10);
    QVERIFY2(_scanner.start(), qPrintable(_scanner.errorString()));
    AppUnderTest::pointAt(_scanner);
}

void StatusBarPixelsTest::statusBarEmptyNavigatorAndScannerStatus()
{
    // A slow clock holds the first screen back long enough to see the empty navigator.
    KitTime::setFactor(10);
    qv::main app;
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    QTRY_VERIFY_WITH_TIMEOUT(app.isSetUp(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(app.rootView() && app.rootView()->isBuilt(), 10000);
    QCOMPARE(app.rootView()->navigator()->activeScreenID(), QString());
    SlideMenuDown *bar = app.rootView()->sliderMenuDown();

    QImage frame = app.window()->grabWindow();
    QVERIFY(!frame.isNull());
    frame.save(QV_BUILD_DIR "/ui-status-bar-empty-navigator.png");
    const int w = frame.width();
    const int third = w / 3;

    // The parked bar leaves its lowest 10 px in view: each third starts in its segment's colour (the
    // start colours, unless the scanner's first status came in already), then the clear colour below.
    QString wrong = mismatches(frame, {{{5, 5}, bar->batteryColor()},
                                       {{third + 5, 5}, bar->memoryColor()},
                                       {{2 * third + 5, 5}, bar->deviceColor()},
                                       {{w / 2, 12}, QColor(0xDAE0E3u)},
                                       {{w / 2, frame.height() / 2}, QColor(0xDAE0E3u)}});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    if (!DynamicConfig::instance()->scannerData().active) {
        wrong = mismatches(frame, {{{w / 6, 5}, QColor(0x006BB3u)},
                                   {{w / 2, 5}, QColor(0x3CA143u)},
                                   {{5 * w / 6, 5}, QColor(0x07783Au)}});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Then the home screen comes in below the bar, and the scanner's status redraws the bar: 20 % battery
    // and 10 % free are red and short, the rest of their thirds the bar's grey.
    KitTime::setFactor(1);
    QTRY_COMPARE_WITH_TIMEOUT(app.rootView()->navigator()->activeScreenID(), QString("mainMenu"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().active, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(bar->batteryColor() == SlideMenuDown::ALERT && bar->memoryWidth() < third * 0.11,
                             20000);
    QTRY_VERIFY_WITH_TIMEOUT(!app.rootView()->navigator()->isTransitionActive(), 10000);
    const QColor red(0xCC0000u), grey(0xB5B8B8u);
    const QColor device =
        SlideMenuDown::deviceColorFor(DynamicConfig::instance()->scannerData().userstatus.status);
    const QList<Probe> connected = {{{5, 5}, red},
                                    {{third / 2, 5}, grey},
                                    {{third + 5, 5}, red},
                                    {{third + third / 2, 5}, grey},
                                    {{5 * w / 6, 5}, device}};
    // Once the home screen's own slide-ins and the bar's 1 s width tweens have ended.
    auto *home = qobject_cast<MainScreen *>(app.rootView()->navigator()->activeScreen());
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(home->dataPanel()->x() == 0 && home->controlBar()->x() == 0, 20000);
    QTRY_VERIFY2_WITH_TIMEOUT(mismatches(frame = app.window()->grabWindow(), connected).isEmpty(),
                              qPrintable(mismatches(frame, connected)), 20000);
    frame.save(QV_BUILD_DIR "/ui-home-connected.png");

    // Dragging the header down pulls the bar down with it; the release below 45 px snaps it open.
    QQuickWindow *window = app.window();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(w / 2, 30));
    for (int y = 40; y <= 100; y += 10)
        QTest::mouseMove(window, QPoint(w / 2, y));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(w / 2, 100));
    QTRY_COMPARE(bar->y(), 0.0);
    frame = window->grabWindow();
    frame.save(QV_BUILD_DIR "/ui-pulled-down.png");
    QVERIFY(near(frame.pixelColor(5, 50), red)); // the whole height of the segments is in view

    // The Menu key (F1 on the desktop) reaches the home screen through the window and opens the drawer.
    QTest::keyClick(window, Qt::Key_F1);
    auto *drawer = DynamicConfig::instance()->object("slideLeft");
    QVERIFY(drawer);
    QTRY_VERIFY(drawer->property("_open").toBool());
    QTRY_COMPARE(bar->y(), SlideMenuDown::PARKED_Y); // opening the drawer parks the bar first
    // Once the drawer has slid in.
    QTRY_VERIFY_WITH_TIMEOUT(Tween::tweensOf(drawer).isEmpty(), 10000);
    const QList<Probe> drawn = {{{20, frame.height() - 20}, QColor(Qt::white)}};
    QTRY_VERIFY2_WITH_TIMEOUT(mismatches(frame = window->grabWindow(), drawn).isEmpty(),
                              qPrintable(mismatches(frame, drawn)), 10000);
    frame.save(QV_BUILD_DIR "/ui-drawer.png");
}

QTEST_MAIN(StatusBarPixelsTest)
#include "tst_StatusBarPixels.moc"
