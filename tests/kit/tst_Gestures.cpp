/*
 * Feeds synthetic touches to a real window and checks the pinch, pan and double-tap reports. The
 * gesture test is one continuous sequence in which each step starts from the finger positions of
 * the step before, so its steps cannot be reordered. The double-tap rule is tested directly
 * through release() with made-up times, and once through the window to show that a child taking
 * the touches does not hide them.
 */
#include "kit/DoubleTap.h"
#include "kit/GestureArea.h"
#include "kit/ItemTree.h"

#include <QPointingDevice>
#include <QQuickWindow>
#include <QtTest>

// Pinch and pan as the flat view reads them, from synthetic touches; and the double-tap rule.
class TestGestures : public QObject
{
    Q_OBJECT
    QPointingDevice *touchScreen = nullptr;

private Q_SLOTS:
    void initTestCase() { touchScreen = QTest::createTouchDevice(); }

    void twoFingersPinchFromOneAndOneFingerPans()
    {
        QQuickWindow window;
        window.resize(400, 400);
        auto *target = addChild(window.contentItem(), new QQuickItem);
        target->setPosition(QPointF(50, 50));
        target->setSize(QSizeF(300, 300));
        GestureArea *area = GestureArea::attach(target);
        // The area covers its target, so the positions it reports are relative to the target's
        // corner at (50, 50) in the window.
        QCOMPARE(area->size(), target->size());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QList<std::pair<double, QPointF>> pinches;
        QList<std::pair<QPointF, bool>> pans;
        connect(area, &GestureArea::pinched, this, [&](double r, QPointF c) { pinches.append({r, c}); });
        connect(area, &GestureArea::panned, this, [&](QPointF m, bool b) { pans.append({m, b}); });

        // The window hands touch moves on at its next frame: wait for each report.
        QTest::touchEvent(&window, touchScreen).press(0, QPoint(100, 200));
        // Each touchEvent() sends its points when the temporary is destroyed at the end of the
        // statement, so one statement is one event.
        QTest::touchEvent(&window, touchScreen).move(0, QPoint(110, 200));
        QTRY_COMPARE(pans.size(), 1);
        QVERIFY(pans[0].second); // the first report begins the pan
        QTest::touchEvent(&window, touchScreen).move(0, QPoint(120, 205));
        QTRY_COMPARE(pans.size(), 2);
        // The step since the previous report, from (110, 200) to (120, 205), not the distance from
        // the press.
        QCOMPARE(pans.last(), std::make_pair(QPointF(10, 5), false));
        QVERIFY(pinches.isEmpty());

        // A second finger 100 px away starts the pinch at 1, centred between them in local coordinates.
        QTest::touchEvent(&window, touchScreen).stationary(0).press(1, QPoint(220, 205));
        QTRY_COMPARE(pinches.size(), 1);
        QCOMPARE(pinches[0].first, 1.0);
        // The fingers are at (120, 205) and (220, 205) in the window. Their middle (170, 205) less
        // the target's (50, 50) gives (120, 155).
        QCOMPARE(pinches[0].second, QPointF(120, 155));
        // Apart to 200: ratio 2; then to 300: ratio 1.5 (since the previous report, not the start).
        QTest::touchEvent(&window, touchScreen).stationary(0).move(1, QPoint(320, 205));
        QTRY_COMPARE(pinches.size(), 2);
        QCOMPARE(pinches[1].first, 2.0);
        QTest::touchEvent(&window, touchScreen).move(0, QPoint(20, 205)).stationary(1);
        QTRY_COMPARE(pinches.size(), 3);
        QCOMPARE(pinches[2].first, 1.5);
        // The fingers are now at x 20 and 320, so the middle is at 170 again and the centre equals
        // the one at the start.
        QCOMPARE(pinches[2].second, QPointF(120, 155));
        QCOMPARE(pans.last(), std::make_pair(QPointF(-100, 0), false)); // the first finger pans on

        // One finger up ends the pinch; the second's moves pan nothing.
        QTest::touchEvent(&window, touchScreen).release(0, QPoint(20, 205)).stationary(1);
        // Counted after the release, so that only the moves of the remaining finger are measured.
        const qsizetype pansBefore = pans.size();
        QTest::touchEvent(&window, touchScreen).move(1, QPoint(330, 205));
        QTest::touchEvent(&window, touchScreen).release(1, QPoint(330, 205)); // hands the move on first
        QCOMPARE(pinches.size(), 3);
        QCOMPARE(pans.size(), pansBefore);
    }

    void theSecondReleaseMustComeSoonAndNear_data()
    {
        QTest::addColumn<QPointF>("second");
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("doubleTap");
        QTest::newRow("same place at once") << QPointF(100, 100) << qint64(50) << true;
        // The limits apply to each axis separately: 79 px both ways is about 112 px in a straight
        // line and still counts. 300 ms is just in time, 301 ms too late.
        QTest::newRow("300 ms, 79 px on each axis") << QPointF(179, 21) << qint64(300) << true;
        QTest::newRow("301 ms") << QPointF(100, 100) << qint64(301) << false;
        QTest::newRow("80 px across") << QPointF(180, 100) << qint64(50) << false;
        QTest::newRow("80 px down") << QPointF(100, 180) << qint64(50) << false;
    }
    void theSecondReleaseMustComeSoonAndNear()
    {
        QFETCH(QPointF, second);
        QFETCH(qint64, after);
        QFETCH(bool, doubleTap);
        QQuickItem area;
        DoubleTap *tap = DoubleTap::attach(&area);
        // A first release never completes a pair; its time of 1000 is the base for the offsets in
        // the table.
        QVERIFY(!tap->release(QPointF(100, 100), 1000));
        QCOMPARE(tap->release(second, 1000 + after), doubleTap);
    }

    void aThirdTapStartsAfresh()
    {
        QQuickItem area;
        DoubleTap *tap = DoubleTap::attach(&area);
        QVERIFY(!tap->release(QPointF(10, 10), 0));
        QVERIFY(tap->release(QPointF(10, 10), 100));
        // The pair at 0 and 100 is used up. Otherwise this release, 100 ms after the second, would
        // count as another double tap.
        QVERIFY(!tap->release(QPointF(10, 10), 200));
        // A late second release becomes the first of a new pair.
        QVERIFY(!tap->release(QPointF(10, 10), 900));
        // Pairs with the release at 900, which came 700 ms after the one at 200 and was too late
        // for it.
        QVERIFY(tap->release(QPointF(10, 10), 1000));
    }

    // The touches land on the picture, whose GestureArea handles them, while the DoubleTap is
    // attached to the parent around it.
    void touchesAnywhereOnTheAreaCountEvenWhenAChildTakesThem()
    {
        QQuickWindow window;
        window.resize(400, 400);
        auto *screen = addChild(window.contentItem(), new QQuickItem);
        screen->setSize(QSizeF(400, 400));
        auto *picture = addChild(screen, new QQuickItem);
        picture->setSize(QSizeF(200, 200));
        GestureArea::attach(picture);
        DoubleTap *tap = DoubleTap::attach(screen);
        QSignalSpy tapped(tap, &DoubleTap::doubleTapped);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int i = 0; i < 2; ++i) {
            QTest::touchEvent(&window, touchScreen).press(0, QPoint(50, 50));
            // Lifting 2 px from the press is still a tap, and both releases are at the same place.
            QTest::touchEvent(&window, touchScreen).release(0, QPoint(52, 50));
        }
        QCOMPARE(tapped.size(), 1);
        // After this, two quick clicks on the bare part of the screen, outside the picture, must
        // not add a signal.
        tap->detach();
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(tapped.size(), 1);
    }
};

QTEST_MAIN(TestGestures)
#include "tst_Gestures.moc"
