#include "app/FrameClock.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Long enough for a few ticks of a 60 Hz timer, should one still run.
constexpr int kSeveralFramesMs = 120;

// One drawn frame, as the window's render loop would announce it.
void drawnFrame(QQuickWindow &window)
{
    Q_EMIT window.afterAnimating();
}
} // namespace

class TestFrameClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window is never shown: every drawn frame comes from the test.
    void ticksOnceAfterStartThenOnlyWithDrawnFrames()
    {
        QQuickWindow window;
        FrameClock clock(&window);
        QSignalSpy ticks(&clock, &FrameClock::tick);
        clock.start();
        QVERIFY(ticks.wait(1000)); // the first tick needs no drawn frame
        QTest::qWait(kSeveralFramesMs);
        QCOMPARE(ticks.count(), 1); // then it rests

        for (int i = 0; i < 3; ++i)
            drawnFrame(window);
        QCOMPARE(ticks.count(), 4);
        QTest::qWait(kSeveralFramesMs);
        QCOMPARE(ticks.count(), 4);
    }

    void aFrameBeforeTheFirstTickTakesItsPlace()
    {
        QQuickWindow window;
        FrameClock clock(&window);
        QSignalSpy ticks(&clock, &FrameClock::tick);
        clock.start();
        drawnFrame(window);
        QCOMPARE(ticks.count(), 1);
        QTest::qWait(kSeveralFramesMs);
        QCOMPARE(ticks.count(), 1);
    }

    void stoppedClockIgnoresFramesUntilStartedAgain()
    {
        QQuickWindow window;
        FrameClock clock(&window);
        QSignalSpy ticks(&clock, &FrameClock::tick);
        clock.start();
        clock.stop();
        drawnFrame(window);
        QTest::qWait(kSeveralFramesMs);
        QCOMPARE(ticks.count(), 0);
        QVERIFY(!clock.isRunning());

        clock.start();
        clock.start(); // a second start neither doubles the ticks nor restarts anything
        QVERIFY(ticks.wait(1000));
        drawnFrame(window);
        QTest::qWait(kSeveralFramesMs);
        QCOMPARE(ticks.count(), 2);
    }
};

QTEST_MAIN(TestFrameClock)
#include "tst_FrameClock.moc"
