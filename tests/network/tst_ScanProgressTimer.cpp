/*
 * Checks the progress estimate, tick rhythm and clock text of ScanProgressTimer, first by calling
 * tick() directly and then inside a live link to a simulated scanner. In the direct tests each
 * tick() call counts as one second, so minutes of scanning are played without waiting.
 * prepareScan() gives the expected seconds, and the step in each tick's record can change the time
 * added to them. The progress value, the added time and the every-third-tick rhythm outlive single
 * ticks, so the order of calls matters in most tests. The last two tests need the event loop, as
 * their ticks come from the running timer.
 */
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "network/ScanProgressTimer.h"
#include "support/LinkFixture.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{
// A null or empty text gives a record without a usable step, which stands for a tick where the
// scanner has reported none.
PrgRecord step(const QString &s)
{
    PrgRecord prg;
    prg.step = s;
    return prg;
}

// Runs `ticks` ticks; the scanner reports `reportedStep` from tick `stepFrom` on.
ScanProgressTimer::Tick runTicks(ScanProgressTimer &timer, int ticks, const QString &reportedStep = QString(),
                                 int stepFrom = 1)
{
    // Only the last tick is returned, but the earlier ones still matter because they move the
    // count and the added time kept in the timer. With no ticks the result is a default Tick.
    ScanProgressTimer::Tick last;
    for (int i = 1; i <= ticks; ++i)
        last = timer.tick(step(i >= stepFrom ? reportedStep : QString()));
    return last;
}
} // namespace

class TestScanProgressTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secToMin_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "00:00";
        QTest::newRow("65") << 65 << "01:05";
        QTest::newRow("just under an hour") << 3599 << "59:59";
        QTest::newRow("an hour") << 3600 << "1:00:00";
        // 3725 = 1*3600 + 2*60 + 5. Minutes and seconds are padded to two digits, the hour is not.
        QTest::newRow("1:02:05") << 3725 << "1:02:05";
        // 90061 = 25*3600 + 60 + 1: hours run on past 24 and are not turned into days.
        QTest::newRow("a day and more") << 90061 << "25:01:01";
        QTest::newRow("negative reads as zero") << -5 << "00:00";
    }

    void secToMin()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(ScanProgressTimer::secToMin(seconds), text);
    }

    void estimate_data()
    {
        QTest::addColumn<int>("expected"); // scanTimeInSec as the scan line sets it: the table time + 20
        QTest::addColumn<QString>("reportedStep");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("progress");
        QTest::addColumn<QString>("time");

        // Progress is 100 * ticks / (expected + added time), rounded. The added time is 40 until a
        // step changes it, so here 90 / (140 + 40) gives 50.
        QTest::newRow("t=120, total 180") << 140 << "" << 90 << 50 << "01:30";
        // Step 55 puts 22 in place of the 40: 90 / 162 is 55.6 percent, rounded to 56. The elapsed
        // time depends on the ticks alone.
        QTest::newRow("t=120, step 55: total 162") << 140 << "55" << 90 << 56 << "01:30";
        QTest::newRow("step 55.7 reads as 55") << 140 << "55.7" << 90 << 56 << "01:30";
        QTest::newRow("t=120, step 61: total 159") << 140 << "61" << 90 << 57 << "01:30";
        QTest::newRow("step 60 changes nothing") << 140 << "60" << 90 << 50 << "01:30";
        QTest::newRow("no table entry: total 59") << 19 << "" << 30 << 51 << "00:30";
        QTest::newRow("half rounds up") << 160 << "" << 1 << 1 << "00:01"; // 100/200 = 0.5
        // -40 + 40 leaves nothing to divide by, so progress stays at the new timer's 0 while the
        // elapsed time goes on.
        QTest::newRow("divisor zero keeps the last value") << -40 << "" << 5 << 0 << "00:05";
        QTest::newRow("divisor negative keeps the last value") << -100 << "" << 5 << 0 << "00:05";
    }

    void estimate()
    {
        QFETCH(int, expected);
        QFETCH(QString, reportedStep);
        QFETCH(int, ticks);
        QFETCH(int, progress);
        QFETCH(QString, time);
        ScanProgressTimer timer;
        timer.prepareScan(expected);
        const ScanProgressTimer::Tick last = runTicks(timer, ticks, reportedStep);
        QCOMPARE(last.progress, progress);
        QCOMPARE(last.time, time);
    }

    void progressStopsOnceItReaches99UntilTheNextAcceptance()
    {
        ScanProgressTimer timer;
        timer.prepareScan(60); // with the 40 s added: 100 s
        QCOMPARE(runTicks(timer, 99).progress, 99);
        QCOMPARE(runTicks(timer, 50).progress, 99); // not capped, not moving either

        timer.prepareScan(140); // the next scan line leaves the old value
        QCOMPARE(timer.progress(), 99);
        // The hold at 99 belongs to the progress value, not to the scan: a new expected time alone
        // does not release it.
        QCOMPARE(runTicks(timer, 1).progress, 99);
        timer.resetProgress(); // the scanner accepted it
        // The count has begun again too: after 151 ticks in all, a count carried on would give
        // 151/180, or 84.
        QCOMPARE(runTicks(timer, 1).progress, 1);
    }

    void prgEveryThirdTickAcrossScans()
    {
        ScanProgressTimer timer;
        timer.prepareScan(140);
        QList<bool> due;
        for (int i = 0; i < 4; ++i)
            due << timer.tick(PrgRecord()).reportDue;
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(due, (QList<bool>{false, false, true, false}));
        timer.prepareScan(140); // the rhythm is not reset by a new scan
        // This is the fifth tick since the timer was made and the next the sixth, so that one is
        // due. A rhythm restarted by prepareScan() would be due one tick later.
        QVERIFY(!timer.tick(PrgRecord()).reportDue);
        QVERIFY(timer.tick(PrgRecord()).reportDue);
    }

    void addTimeFollowsTheStepAndStaysWithout()
    {
        ScanProgressTimer timer;
        QCOMPARE(timer.addTime(), 20);
        timer.prepareScan(100);
        QCOMPARE(timer.addTime(), 40);
        timer.tick(step("70"));
        QCOMPARE(timer.addTime(), 19);
        // Neither a record without a step nor a step that is no number falls back to 40; the 19
        // from step 70 stays until another usable step comes.
        timer.tick(PrgRecord());
        timer.tick(step("abc"));
        QCOMPARE(timer.addTime(), 19);
        timer.tick(step("55"));
        QCOMPARE(timer.addTime(), 22);
    }

    void theCountIsKeptWhileStopped()
    {
        ScanProgressTimer timer;
        timer.prepareScan(140);
        timer.setInterval(5);
        // The spy must exist before start(), or the final comparison of count and signals would
        // miss the first ticks.
        QSignalSpy ticks(&timer, &ScanProgressTimer::ticked);
        timer.start();
        QTRY_VERIFY(timer.count() >= 3);
        timer.stop();
        const int kept = timer.count();
        const int reported = ticks.size();
        // Six intervals of 5 ms, long enough for a timer still running to show itself.
        QTest::qWait(30);
        QCOMPARE(ticks.size(), reported); // a stopped timer reports nothing
        timer.start();
        QTRY_VERIFY(timer.count() > kept);
        timer.stop();
        QCOMPARE(timer.count(), ticks.size()); // one count per report, continued
        timer.resetCount();
        QCOMPARE(timer.count(), 0);
    }

    // A whole scan over the link: "prg" on the acceptance and every third tick, one progress report
    // per tick with the elapsed time, and at the end the user settings asked for again.
    void followsAScanOfTheSimulator()
    {
        // Set before the link is built, because the link reads the interval once. A tick still
        // counts as a second, so 1500 ms of scanning gives roughly 75 counted seconds.
        ScanProgressTimer::defaultIntervalMs = 20;
        LinkFixture link;
        QVERIFY(link.started());
        link.sim().model()->setScanDurationMs(1500);
        link.connectLink();
        // The connect sequence must have ended: a new request replaces one in flight, and its
        // remaining lines would mix with those counted from here on.
        QTRY_VERIFY(link.data().active && link.data().orderSequence.isEmpty());

        QList<QVariantMap> reports;
        QStringList events;
        auto *bus = GlobalEventDispatcher::instance();
        bus->addEventListener(GlobalEvent::SCANNER_UPDATE_PROGRESS, this, "progress",
                              [&reports](GlobalEvent &e) {
                                  // Progress of an order sequence is reported through the same
                                  // event but without "time", so this keeps the timer's reports
                                  // only.
                                  if (e.map().contains("time"))
                                      reports << e.map();
                              });
        bus->addEventListener(GlobalEvent::SCANNER_UPDATE_SCAN_READY, this, "ready",
                              [&events](GlobalEvent &e) { events << e.type(); });
        const int before = int(link.lines().size());
        BusRequests::sendOrderSequence({"startScan"});
        QTRY_VERIFY(link.lines().mid(before).contains("prg")); // asked at once on the acceptance
        QTRY_VERIFY(reports.size() >= 6);
        const QStringList afterStart = link.lines().mid(before);
        QVERIFY(afterStart.first().startsWith("scan "));
        QCOMPARE(reports.at(0).value("time").toString(), QString("00:01"));
        QCOMPARE(reports.at(5).value("time").toString(), QString("00:06"));

        QTRY_VERIFY_WITH_TIMEOUT(events.contains(GlobalEvent::SCANNER_UPDATE_SCAN_READY), 5000);
        QCOMPARE(link.data().event, QString("fin"));
        QTRY_COMPARE(link.lines().last(), QString("usersettings -user"));
        const int prgLines = int(link.lines().mid(before).count("prg"));
        // With 74 ticks, for example, 74 / 3 is 24 in whole numbers; with the one on acceptance 25
        // lines are expected, and 24 to 26 pass.
        const int ticks = int(reports.size());
        // One "prg" on the acceptance plus one per third tick (a last one may be in flight).
        QVERIFY2(prgLines >= ticks / 3 && prgLines <= ticks / 3 + 2,
                 qPrintable(QString("%1 prg lines for %2 ticks").arg(prgLines).arg(ticks)));
        QTest::qWait(100);
        QCOMPARE(reports.size(), ticks); // the timer stopped with the scan
        // The listeners hold references to this function's local lists, so they must be gone
        // before it returns.
        bus->removeAllListeners(this);
        // The interval is static and would otherwise carry over to timers made later in this
        // process.
        ScanProgressTimer::defaultIntervalMs = ScanProgressTimer::kIntervalMs;
    }
};

// Runs the slots under a QCoreApplication, which supplies the event loop for timers and sockets
// without needing a display.
QTEST_GUILESS_MAIN(TestScanProgressTimer)
#include "tst_ScanProgressTimer.moc"
