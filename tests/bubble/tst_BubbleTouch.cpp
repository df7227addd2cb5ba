/*
 * Checks which touches on the bubble view turn the camera, which count as taps, and where zooming
 * stops. A touch runs through onMouseDown, dragStep for the frames in between, onMouseUp and then
 * tapCounts, and the tests keep that order because the touch-down stores the start point, the
 * start angles and whether the touch is accepted. The zoom steps hold no state: a command and the
 * present value give the next value, or nothing at a limit.
 */
#include "bubble/BubbleTouch.h"
#include "bubble/ZoomSteps.h"

#include <QtTest>

namespace
{
// A 540-wide stage, the status bar parked (60 high at y -50), no drawer open.
BubbleTouch::Surroundings parked()
{
    BubbleTouch::Surroundings s;
    s.slideDownHeight = 60;
    // The top bound of the touch area is the bar's height minus its y: 60 - (-50) = 110. The touch
    // rows are built around that number.
    s.statusBarY = -50;
    s.stageWidth = 540;
    s.toolDrawerWidth = 75;
    return s;
}
} // namespace

class TestBubbleTouch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void touchArea_data()
    {
        QTest::addColumn<QPointF>("down");
        QTest::addColumn<bool>("toolDrawerOpen");
        QTest::addColumn<bool>("leftDrawerOpen");
        QTest::addColumn<double>("ios7Fix");
        QTest::addColumn<bool>("drags");
        QTest::addColumn<bool>("taps");
        QTest::newRow("on the top bound") << QPointF(200, 110) << false << false << 0.0 << false << false;
        QTest::newRow("just below it") << QPointF(200, 111) << false << false << 0.0 << true << true;
        // The band is added to the bound at touch-down: 110 + 40 = 150, so y 140 is refused here
        // although it would pass without the band.
        QTest::newRow("band moves the bound")
            << QPointF(200, 140) << false << false << 40.0 << false << false;
        QTest::newRow("right edge, drawer closed")
            << QPointF(540, 500) << false << false << 0.0 << true << true;
        // The open drawer covers the right 75 of 540, so 540 - 75 = 465 is the last x that is
        // accepted.
        QTest::newRow("left of the open drawer") << QPointF(465, 500) << true << false << 0.0 << true << true;
        QTest::newRow("over the open drawer") << QPointF(466, 500) << true << false << 0.0 << false << false;
        QTest::newRow("left drawer open") << QPointF(200, 500) << false << true << 0.0 << false << false;
    }

    void touchArea()
    {
        QFETCH(QPointF, down);
        QFETCH(bool, toolDrawerOpen);
        QFETCH(bool, leftDrawerOpen);
        QFETCH(double, ios7Fix);
        QFETCH(bool, drags);
        QFETCH(bool, taps);
        BubbleTouch::Surroundings s = parked();
        s.toolDrawerOpen = toolDrawerOpen;
        s.leftDrawerOpen = leftDrawerOpen;
        s.ios7Fix = ios7Fix;
        BubbleTouch touch;
        // The drag goes one pixel down, so the row at y 110 passes the frame's own bound with 111.
        // A refusal there can only come from the touch-down.
        touch.onMouseDown(down, {45, 30}, s);
        // The left drawer closing after the touch-down changes nothing: the touch-down decided.
        QCOMPARE(touch.dragStep(down + QPointF(0, 1), 60, -50).has_value(), drags);
        touch.onMouseUp();
        QCOMPARE(touch.tapCounts(down, false), taps);
    }

    void dragTurnsFromTheTouchDownAngles()
    {
        BubbleTouch touch;
        touch.onMouseDown({100, 500}, {45, 30}, parked());
        auto angles = touch.dragStep({150, 500}, 60, -50);
        QVERIFY(angles);
        // A pixel turns the camera by 0.2 degrees: 50 to the right makes 45 + 10 = 55. Further on,
        // 100 right and 20 up make pan 45 + 20 = 65 and tilt 30 - 4 = 26.
        QCOMPARE(angles->pan, 55.0);
        // Not added up frame by frame: the same pointer gives the same angles.
        angles = touch.dragStep({200, 480}, 60, -50);
        QVERIFY(angles);
        QCOMPARE(angles->pan, 65.0);
        QCOMPARE(angles->tilt, 26.0);
        angles = touch.dragStep({200, 480}, 60, -50);
        QCOMPARE(angles->pan, 65.0);
        touch.onMouseUp();
        QVERIFY(!touch.dragStep({300, 480}, 60, -50));
    }

    // A touch begun above the area never turns the camera, even when it moves down into it.
    void touchFromAboveNeverDrags()
    {
        BubbleTouch touch;
        touch.onMouseDown({100, 80}, {45, 30}, parked());
        QVERIFY(!touch.dragStep({100, 400}, 60, -50));
    }

    // The frame uses the bound without the band: with the bar pulled down it moves up.
    void frameBoundFollowsTheStatusBar()
    {
        BubbleTouch::Surroundings s = parked();
        s.ios7Fix = 40;
        BubbleTouch touch;
        touch.onMouseDown({100, 200}, {0, 0}, s);
        // The touch-down at y 200 passed the bound of 150 that includes the band. For the frame
        // the bound is 110 with the bar parked, so 105 is refused, and 60 - 0 = 60 with the bar at
        // y 0, so 105 is accepted.
        QVERIFY(touch.dragStep({100, 105}, 60, -50) == std::nullopt);
        QVERIFY(touch.dragStep({100, 105}, 60, 0).has_value());
        QCOMPARE(touch.TouchPosiY, 60.0);
    }

    void tapTolerance_data()
    {
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("counts");
        QTest::newRow("still") << QPointF(0, 0) << true;
        // The tolerance holds for each axis by itself, not for the distance: (6, -6) is about 8.5
        // away and still counts, while 7 on one axis does not.
        QTest::newRow("6 on both axes") << QPointF(6, -6) << true;
        QTest::newRow("7 across") << QPointF(7, 0) << false;
        QTest::newRow("7 up") << QPointF(0, -7) << false;
    }

    void tapTolerance()
    {
        QFETCH(QPointF, offset);
        QFETCH(bool, counts);
        BubbleTouch touch;
        touch.onMouseDown({300, 500}, {45, 30}, parked());
        touch.onMouseUp();
        QCOMPARE(touch.tapCounts(QPointF(300, 500) + offset, false), counts);
        QVERIFY(!touch.tapCounts({300, 500}, true)); // a pending point request locks taps
    }

    void zoomLimits()
    {
        double zoom = ZoomSteps::START;
        // The loops end only because target returns nothing at the limit; zooming in lowers the
        // value to 20 and zooming out raises it to 130.
        while (const auto next = ZoomSteps::target("ZoomIn", zoom))
            zoom = *next;
        QCOMPARE(zoom, 20.0);
        while (const auto next = ZoomSteps::target("ZoomOut", zoom))
            zoom = *next;
        QCOMPARE(zoom, 130.0);
        // From a value reached mid-tween the step starts there.
        QCOMPARE(ZoomSteps::target("ZoomIn", 104.5), std::optional<double>(94.5));
        QVERIFY(!ZoomSteps::target("Move", 110));
    }
};

QTEST_GUILESS_MAIN(TestBubbleTouch)
#include "tst_BubbleTouch.moc"
