/*
 * Drives MainScreenState without a window: a test fills the shared scanner record, calls the
 * state's entry, tap and report methods, then checks the state's fields and the effects they
 * return. The state holds what one showing of the screen displays, while scanProgress, firstStart,
 * scannerSteps and the pending subscan live in the record and carry over to the next state object.
 * Several tests therefore enter a second state on the same record to see what a newly shown screen
 * takes over. Taps normally need enter first; one test checks what happens without it.
 */
#include "screens/MainScreenState.h"

#include "config/DynamicConfig.h"
#include "events/ScreenId.h"
#include "locale/LocaleText.h"
#include "support/ConnectedScanner.h"
#include "support/LocaleFixture.h"

#include <QtTest>

namespace
{
// The control bar as a short text for table rows: P/p play selected or not, S/s stop enabled or
// not, C/c the settings button enabled or not.
QString buttons(const MainScreenState &s)
{
    // The order is fixed as play, stop, settings, so a test can cut off the first letter with
    // mid(1) and compare the rest. "P" stands for selected, not for enabled: "pSc" is a scan that
    // can be stopped while play is not lit.
    return QString(s.playSelected ? "P" : "p") + (s.stopEnabled ? "S" : "s") +
           (s.settingsEnabled ? "C" : "c");
}
} // namespace

class TestMainScreenState : public QObject
{
    Q_OBJECT
    LocaleFixture texts;

private Q_SLOTS:
    // Qt Test calls init before every test function and every data row, and one test object serves
    // them all, so the shared record has to be reset here or a row would start with its
    // predecessor's scan.
    void init()
    {
        DynamicConfig::instance()->resetForTests();
        texts.publish();
    }

    void entryStates_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("firstStart");
        QTest::addColumn<bool>("scanProgress");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("barVisible");
        // QTEST fetches a column as the type of the value it is compared with, so the column type
        // must match the field exactly: unsigned for panelColor, double for bar shares. A near
        // type such as int stops the test.
        QTest::addColumn<unsigned>("panel");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<bool>("controlBarIn");

        const unsigned grey = MainScreenState::PANEL_GREY, red = MainScreenState::PANEL_RED;
        QTest::newRow("connected") << true << false << false << "ORVIDE® 6000"
                                   << "Serial No. 4711 connected" << true << grey << "psC" << true;
        // Differs from the row above only in scanProgress, so the flag alone turns "psC" into
        // "PSc": play selected, stop enabled, settings disabled.
        QTest::newRow("connected during a scan")
            << true << false << true << "ORVIDE® 6000"
            << "Serial No. 4711 connected" << true << grey << "PSc" << true;
        // With active false, firstStart decides between this grey waiting state and the red
        // failure below. In both the control bar stays out, though the settings button counts as
        // enabled.
        QTest::newRow("connecting") << false << true << false << "Connection will be established."
                                    << "Please wait" << false << grey << "psC" << false;
        QTest::newRow("no connection") << false << false << false << "No connection to scanner"
                                       << "" << false << red << "psC" << false;
    }

    void entryStates()
    {
        QFETCH(bool, active);
        QFETCH(bool, firstStart);
        QFETCH(bool, scanProgress);
        connectScanner();
        // The row's values are written after connectScanner so that they stand whatever the helper
        // has set. The unconnected rows thus keep a known identity in the record, and the name
        // shown must still be the connection text.
        scannerModel().active = active;
        scannerModel().firstStart = firstStart;
        scannerModel().scanProgress = scanProgress;
        scannerModel().scannerSteps = "Scan paused";

        MainScreenState s;
        const auto effects = s.enter(scannerModel());
        QTEST(s.name, "name");
        QTEST(s.serialLine, "serial");
        QTEST(s.barVisible, "barVisible");
        QTEST(s.panelColor, "panel");
        QTEST(buttons(s), "buttons");
        QTEST(effects.controlBarIn, "controlBarIn");
        QVERIFY(effects.panelIn);
        // No subscan is pending here, so entering sends nothing to the scanner, not even in the
        // row with a scan in progress.
        QVERIFY(effects.order.isEmpty());
        // Holds for the connected rows too: enter clears firstStart in the record whichever state
        // it shows.
        QVERIFY(!scannerModel().firstStart);
        // A connected entry starts with a full bar and 100%, and takes its text from scannerSteps
        // in the record, here "Scan paused".
        if (active) {
            QCOMPARE(s.percent, QString("100%"));
            QCOMPARE(s.barShare, 1.0);
            QCOMPARE(s.stateText, QString("Scan paused"));
        }
    }

    void theConnectingStateShowsOncePerStart()
    {
        scannerModel().firstStart = true;
        // Two state objects share one record. The first enter uses up firstStart, so the second
        // finds it false and reports the failed connection although nothing else has changed.
        MainScreenState first, second;
        first.enter(scannerModel());
        second.enter(scannerModel());
        QCOMPARE(first.name, localeText("LABEL_MAIN_CONNECTION_RUNNING"));
        QCOMPARE(second.name, localeText("LABEL_MAIN_CONNECTION_FAILED"));
    }

    void aPendingAreaScanStartsOnEveryShowing_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("connected") << true;
        QTest::newRow("not connected: sent in vain, so the next showing sends it again") << false;
    }

    void aPendingAreaScanStartsOnEveryShowing()
    {
        QFETCH(bool, active);
        connectScanner();
        scannerModel().active = active;
        scannerModel().subscan = SubscanRecord{"10.00", "370.50", "-20.00", "30.00", ""};
        // The state is new in each round but the record is not. In the second round scanProgress
        // is already true and the subscan is still there, and enter must give startScanArea again.
        for (int showing = 0; showing < 2; ++showing) {
            MainScreenState s;
            const auto effects = s.enter(scannerModel());
            QCOMPARE(effects.order, QString("startScanArea"));
            QCOMPARE(s.stateText, localeText("LABEL_MAIN_PROGRESS"));
            // mid(1) drops the play letter, so only stop enabled and settings disabled are
            // required, with or without a connection.
            QCOMPARE(buttons(s).mid(1), QString("Sc"));
        }
        QVERIFY(scannerModel().scanProgress);
        QCOMPARE(scannerModel().scannerSteps, localeText("LABEL_MAIN_PROGRESS"));
    }

    void scanStates_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("buttons"); // from a running scan: play selected, stop on, settings off
        QTest::addColumn<bool>("scanProgress");
        // What scannerSteps holds afterwards, which is the text a later screen will show. It
        // differs from the shown text only in the "ignored" row.
        QTest::addColumn<QString>("stored");

        const QString before = "before";
        QTest::newRow("available") << "available"
                                   << "Scan is available"
                                   << "PSc" << true << "Scan is available";
        QTest::newRow("fin") << "fin"
                             << "Scanner is ready"
                             << "psC" << false << "Scanner is ready";
        QTest::newRow("Pause") << "Pause"
                               << "Scan paused"
                               << "pSc" << true << "Scan paused";
        // The text is put together from prg.step and prg.info, which the test sets to "55" and
        // "rotating" before the update.
        QTest::newRow("PlayPause") << "PlayPause"
                                   << "Step: 55 Info: rotating"
                                   << "PSc" << true << "Step: 55 Info: rotating";
        QTest::newRow("aborted") << "aborted"
                                 << "Scan aborted"
                                 << "psC" << false << "Scan aborted";
        // "Ignored" appears on the shown screen, but the record keeps "before", so the word does
        // not come back on the next screen.
        QTest::newRow("ignored is not kept") << "ignored"
                                             << "Ignored"
                                             << "PSc" << true << before;
        QTest::newRow("retried changes nothing") << "retried" << before << "PSc" << true << before;
        QTest::newRow("yes changes nothing") << "yes" << before << "PSc" << true << before;
        QTest::newRow("unknown word changes nothing") << "Scan running" << before << "PSc" << true << before;
    }

    void scanStates()
    {
        QFETCH(QString, event);
        connectScanner();
        MainScreenState s;
        s.enter(scannerModel());
        // The tap brings every row to the same start, "PSc" with scanProgress true. Without it the
        // rows that expect no change would have no running scan to preserve.
        s.playTapped(scannerModel());
        // The same marker goes into the shown and the stored text, so each row can tell whether
        // scanUpdate wrote one, both or neither.
        s.stateText = scannerModel().scannerSteps = "before";
        // The time is switched on by hand because only the "aborted" row expects it to be hidden;
        // the others must leave it visible.
        s.timeVisible = true;
        s.time = "00:05";
        scannerModel().prg.step = "55";
        scannerModel().prg.info = "rotating";
        scannerModel().event = event;

        const auto effects = s.scanUpdate(scannerModel());
        QTEST(s.stateText, "text");
        QTEST(buttons(s), "buttons");
        QTEST(scannerModel().scanProgress, "scanProgress");
        QTEST(scannerModel().scannerSteps, "stored");
        QVERIFY(effects.controlBarIn);
        // barTo is an optional: empty means the bar is left where it is. Only "fin" gives it a
        // value, while controlBarIn is set for every word, even an unknown one.
        QCOMPARE(effects.barTo.has_value(), event == "fin");
        QCOMPARE(s.timeVisible, event != "aborted");
        if (event == "fin")
            QCOMPARE(s.percent, QString("100%"));
    }

    void readyAndRunningReports()
    {
        connectScanner();
        MainScreenState s;
        s.enter(scannerModel());
        // No play tap comes before this report. It marks the scan as in progress and enables stop,
        // but does not select play, hence "pSc".
        s.scanRunning(scannerModel());
        QCOMPARE(s.stateText, localeText("LABEL_MAIN_PROGRESS"));
        QCOMPARE(buttons(s), QString("pSc")); // play left as it was
        QVERIFY(scannerModel().scanProgress);

        const auto effects = s.scanReady(scannerModel());
        QCOMPARE(s.stateText, localeText("LABEL_MAIN_READY"));
        QCOMPARE(buttons(s), QString("psC"));
        QVERIFY(!scannerModel().scanProgress);
        // Unlike scanUpdate, scanReady does not ask for the control bar to slide in; it only
        // resets the buttons and fills the bar.
        QVERIFY(!effects.controlBarIn);
        QCOMPARE(effects.barTo, std::optional<double>(1.0));
    }

    void playOrders_data()
    {
        QTest::addColumn<QStringList>("before"); // taps and scanner reports before the play tap
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("selectedAfter");
        // startScan is expected only when no scan is in progress; otherwise the tap gives
        // pauseScan, for pausing and resuming alike. After "play" and "event:Pause" play is no
        // longer selected but scanProgress is still true, so the next tap sends pauseScan and
        // selects play again.
        QTest::newRow("idle starts") << QStringList{} << "startScan" << true;
        QTest::newRow("running pauses and stays selected") << QStringList{"play"} << "pauseScan" << true;
        QTest::newRow("paused resumes") << QStringList{"play", "event:Pause"} << "pauseScan" << true;
        // No play tap precedes the report: "available" alone makes the scan count as in progress,
        // so play resumes it instead of starting another.
        QTest::newRow("available resumes") << QStringList{"event:available"} << "pauseScan" << true;
        QTest::newRow("after stop starts anew") << QStringList{"play", "stop"} << "startScan" << true;
        QTest::newRow("after the end starts anew") << QStringList{"play", "event:fin"} << "startScan" << true;
    }

    void playOrders()
    {
        QFETCH(QStringList, before);
        connectScanner();
        MainScreenState s;
        s.enter(scannerModel());
        for (const QString &step : before) {
            if (step == "play")
                s.playTapped(scannerModel());
            else if (step == "stop")
                s.stopTapped(scannerModel());
            else {
                // section(':', 1) returns everything after the first colon, so "event:Pause" sets
                // the event to "Pause".
                scannerModel().event = step.section(':', 1);
                s.scanUpdate(scannerModel());
            }
        }
        const auto effects = s.playTapped(scannerModel());
        QTEST(effects.order, "order");
        QTEST(s.playSelected, "selectedAfter");
        QVERIFY(scannerModel().scanProgress);
        QVERIFY(s.stopEnabled);
        QVERIFY(!s.settingsEnabled);
    }

    void stopAbortsAndResetsTheButtons()
    {
        connectScanner();
        MainScreenState s;
        s.enter(scannerModel());
        QVERIFY(s.stopTapped(scannerModel()).order.isEmpty()); // disabled while no scan runs
        s.playTapped(scannerModel());
        // Fills the time and makes it visible, so that the checks at the end can show that stop
        // clears both.
        s.progress({{"progress", 10}, {"time", "00:10"}});
        const auto effects = s.stopTapped(scannerModel());
        QCOMPARE(effects.order, QString("stopScan"));
        QCOMPARE(buttons(s), QString("psC"));
        QVERIFY(!scannerModel().scanProgress);
        // The ready text goes into the record as well, so a screen opened after the stop does not
        // show the text of the ended scan.
        QCOMPARE(scannerModel().scannerSteps, localeText("LABEL_MAIN_READY"));
        QVERIFY(!s.timeVisible);
        QVERIFY(s.time.isEmpty());
    }

    void tapsBeforeTheSlideInEndedAreIgnored()
    {
        // Neither enter nor connectScanner is called. A fresh state's buttons must then give no
        // order and no target screen, and play must not become selected.
        MainScreenState s;
        QVERIFY(s.playTapped(scannerModel()).order.isEmpty());
        QVERIFY(s.stopTapped(scannerModel()).order.isEmpty());
        QVERIFY(s.settingsTapped().toScreen.isEmpty());
        QVERIFY(!s.playSelected);
    }

    void settingsFreezesThePanelAndLeaves()
    {
        connectScanner();
        MainScreenState s;
        s.enter(scannerModel());
        // settingsTapped takes no record, so it decides from the state's own settingsEnabled. The
        // state still accepts the play tap that follows, which disables settings and empties the
        // next toScreen.
        const auto effects = s.settingsTapped();
        QCOMPARE(effects.toScreen, ScreenId::scanSettingsScreen);
        QVERIFY(effects.freezePanel);
        s.playTapped(scannerModel());
        QVERIFY(s.settingsTapped().toScreen.isEmpty()); // disabled during a scan
    }

    void progressReports_data()
    {
        QTest::addColumn<QVariantMap>("report");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("time");
        QTest::addColumn<double>("bar");
        QTest::newRow("timer report") << QVariantMap{{"progress", 50}, {"time", "01:30"}} << "50%"
                                      << "01:30" << 0.5;
        QTest::newRow("sequence report without time") << QVariantMap{{"progress", 25}} << "25%"
                                                      << "" << 0.25;
        // The text and the bar part ways above 100: the percent is shown as reported, "104%",
        // while the bar share of 1.04 is capped at 1.0.
        QTest::newRow("estimate past the end") << QVariantMap{{"progress", 104}, {"time", "03:10"}} << "104%"
                                               << "03:10" << 1.0;
        QTest::newRow("no value") << QVariantMap{} << "0%"
                                  << "" << 0.0;
    }

    void progressReports()
    {
        QFETCH(QVariantMap, report);
        // progress works on a state that was never entered and does not touch the record. It makes
        // the bar and the time visible even when the report carries neither value.
        MainScreenState s;
        const auto effects = s.progress(report);
        QTEST(s.percent, "percent");
        QTEST(s.time, "time");
        QTEST(effects.barTo.value(), "bar");
        QVERIFY(s.barVisible);
        QVERIFY(s.timeVisible);
    }

    void identityAndConnectionLoss()
    {
        MainScreenState s;
        s.enter(scannerModel()); // no connection: red
        // The identity arrives while the screen is already showing the failure, so info has to
        // replace the name and turn the panel from red to grey. It also copies the serial line
        // into scannerIP.
        connectScanner();
        s.stateText = "old";
        auto effects = s.info(scannerModel());
        QCOMPARE(s.name, QString("ORVIDE® 6000"));
        QCOMPARE(s.serialLine, QString("Serial No. 4711 connected"));
        QCOMPARE(scannerModel().scannerIP, s.serialLine);
        QCOMPARE(s.panelColor, MainScreenState::PANEL_GREY);
        QVERIFY(s.stateText.isEmpty());
        QVERIFY(effects.panelIn);

        s.playTapped(scannerModel());
        s.progress({{"progress", 30}, {"time", "00:30"}});
        effects = s.connectionLost(scannerModel());
        QCOMPARE(s.name, localeText("LABEL_MAIN_CONNECTION_FAILED"));
        QVERIFY(s.serialLine.isEmpty() && s.stateText.isEmpty() && s.percent.isEmpty() && s.time.isEmpty());
        QVERIFY(!s.timeVisible);
        QCOMPARE(s.panelColor, MainScreenState::PANEL_RED);
        QVERIFY(scannerModel().scannerSteps.isEmpty());
        // 0.0 is a real target that empties the bar, not the same as an empty optional, which
        // would leave it at the 30% just reported.
        QCOMPARE(effects.barTo, std::optional<double>(0.0));
        QVERIFY(effects.controlBarOut && effects.panelIn);
        QVERIFY(scannerModel().scanProgress); // the scan is not forgotten
        // The buttons keep the state of the running scan while the control bar is out, so stop is
        // still enabled when connectionMade brings the bar back.
        QCOMPARE(buttons(s), QString("PSc"));
        QVERIFY(s.connectionMade(scannerModel()).controlBarIn);
    }

    void stopStaysDeadWithoutAScan_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("connection arrives on the shown screen") << "connect";
        QTest::newRow("connection arrives while connecting") << "connecting";
        QTest::newRow("ignore answered with no scan") << "ignored";
        QTest::newRow("ignore answered, then a new screen") << "ignored, new screen";
    }

    void stopStaysDeadWithoutAScan()
    {
        QFETCH(QString, path);
        scannerModel().active = false;
        // Only the "connecting" path enters with firstStart set; the other three begin in the
        // failed state. In all of them the connection comes after enter, through connectionMade.
        scannerModel().firstStart = path == "connecting";
        MainScreenState s;
        s.enter(scannerModel());
        connectScanner();
        s.connectionMade(scannerModel());
        // Matches both "ignored" paths. The report must not enable stop or set scanProgress when
        // no scan is running.
        if (path.startsWith("ignored")) {
            scannerModel().event = "ignored";
            s.scanUpdate(scannerModel());
        }
        MainScreenState next;
        // The reference picks the state to check. Only "ignored, new screen" uses next, which must
        // be entered first; for the other paths s has been entered already.
        MainScreenState &shown = path.endsWith("new screen") ? next : s;
        if (&shown == &next)
            next.enter(scannerModel());
        QCOMPARE(buttons(shown), QString("psC"));
        QVERIFY(!scannerModel().scanProgress);
        QVERIFY(shown.stopTapped(scannerModel()).order.isEmpty());
        // Play must start a new scan. pauseScan here would mean that one of the steps before had
        // left a scan marked as in progress.
        QCOMPARE(shown.playTapped(scannerModel()).order, QString("startScan"));
    }

    void anIdentityBeforeTheSerialNumberShowsNoBareSerialLine()
    {
        scannerModel().active = true;
        // Only the type is set, without connectScanner, which would bring the serial number along.
        // The line must then stay empty instead of showing its fixed words around a gap.
        scannerModel().info.typ = "ORVIDE® 6000";
        MainScreenState s;
        s.enter(scannerModel());
        QVERIFY(s.serialLine.isEmpty());
    }

    void aNewScreenDuringAScanShowsTheFullBarAndTheLastText()
    {
        connectScanner();
        MainScreenState first;
        first.enter(scannerModel());
        first.playTapped(scannerModel());
        scannerModel().prg.step = "12";
        scannerModel().prg.info = "laser";
        scannerModel().event = "PlayPause";
        first.scanUpdate(scannerModel());
        first.progress({{"progress", 40}, {"time", "00:40"}});
        // This word is shown by the first screen but not stored, so the second must show the text
        // before it, "Step: 12 Info: laser".
        scannerModel().event = "ignored";
        first.scanUpdate(scannerModel());

        MainScreenState second;
        second.enter(scannerModel());
        // The reported 40% belonged to the first state and is not in the record. The second starts
        // at the full bar and hides the time.
        QCOMPARE(second.percent, QString("100%"));
        QCOMPARE(second.barShare, 1.0);
        QCOMPARE(second.stateText, QString("Step: 12 Info: laser"));
        QCOMPARE(buttons(second), QString("PSc"));
        QVERIFY(!second.timeVisible);
    }
};

QTEST_GUILESS_MAIN(TestMainScreenState)
#include "tst_MainScreenState.moc"
