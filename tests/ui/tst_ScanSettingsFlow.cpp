/*
 * Drives the whole app through its scan settings screen and checks what a simulated scanner
 * receives when the next scan starts. One simulator and one app are shared by the test slots,
 * which Qt Test runs in declaration order, and that order matters: the second slot stores the
 * sub-scan letter that the last one expects after a restart. Taps enter through the app's window,
 * and the results are read back from the simulator's command record and model. A failed assertion
 * in a helper returns from that helper only, so slots ask currentTestFailed() before they use a
 * screen that may not be there.
 */
#include "ScannerSimulator.h"
#include "app/main.h"
#include "buttons/CheckWithLabelButton.h"
#include "buttons/DropDownButton.h"
#include "buttons/DropDownButtonTCam.h"
#include "buttons/DropDownButtonTarget.h"
#include "buttons/InputActiveButton.h"
#include "buttons/PlusMinusButton.h"
#include "buttons/PlusMinusButtonQuality.h"
#include "buttons/PlusMinusButtonSubScan.h"
#include "config/DynamicConfig.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/Label.h"
#include "kit/LayerFreeze.h"
#include "kit/PickerList.h"
#include "kit/TextInput.h"
#include "localstore/LocalStore.h"
#include "screens/MainScreen.h"
#include "screens/ScanSettingsScreen.h"
#include "support/ui/AppUnderTest.h"
#include "support/ui/ScanSettingsFromHome.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The scan settings against the simulated scanner: opened from the home screen, every row changed, Yes,
// and the next scan line carries each value in its place; No changes nothing; the sub-scan resolution
// outlives the app.
class TestScanSettingsFlow : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    // Declared after the simulator, so that even without cleanupTestCase the app is destroyed
    // first, while the scanner it talks to still exists.
    std::unique_ptr<qv::main> app;

    QQuickItem *active() const { return AppUnderTest::activeScreen(app.get()); }
    // Null unless the active screen is a MainScreen, so this also answers whether the home screen
    // is showing. It is looked up afresh on each call because the active screen changes during a
    // test; settings() works the same way.
    MainScreen *home() const { return qobject_cast<MainScreen *>(active()); }
    ScanSettingsScreen *settings() const { return qobject_cast<ScanSettingsScreen *>(active()); }
    void click(QQuickItem *item) { AppUnderTest::click(app->window(), item); }
    void shot(const QString &name)
    {
        QVERIFY(AppUnderTest::shot(app->window(), QStringLiteral("scansettings-%1").arg(name)));
    }
    // Returns once the home screen can be tapped, not merely shown: first the screen, then the
    // scanner's user settings, then a control bar that has come to rest.
    void startApp()
    {
        app = std::make_unique<qv::main>();
        QTRY_VERIFY_WITH_TIMEOUT(home(), 10000);
        // A non-empty resolution is taken as the sign that the user settings have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!DynamicConfig::instance()->scannerData().usersettings.resolution.isEmpty(),
                                 10000);
        // home() is tested again before it is dereferenced, since each poll looks the screen up
        // anew and may get null.
        QTRY_VERIFY_WITH_TIMEOUT(home() && home()->settingsButton()->isEnabled() &&
                                     home()->controlBar()->x() == 0 &&
                                     !LayerFreeze::isFrozen(home()->controlBar()),
                                 10000);
    }
    void openSettings() { openScanSettingsFromHome(app.get(), &ScanSettingsScreen::basicSection); }
    // Starts a scan from the home screen, keeps the options its one line carried, then aborts it.
    void scanFromHome(QMap<QString, QString> *options)
    {
        // Everything up to here belongs to earlier steps. With 7 lines recorded, mid(7) starts at
        // the eighth, so an older scan line can't be mistaken for this one.
        const qsizetype before = sim->record()->commandLines().size();
        QTRY_VERIFY_WITH_TIMEOUT(home() && home()->playButton()->isEnabled() &&
                                     home()->controlBar()->x() == 0 &&
                                     !LayerFreeze::isFrozen(home()->controlBar()),
                                 115000);
        click(home()->playButton());
        QStringList scanLines;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The lambda runs again on each poll and reads the same lines again. Without the
                // clear, one scan line could be collected twice and fail the count of 1 below.
                scanLines.clear();
                for (const QString &line : sim->record()->commandLines().mid(before)) {
                    if (line.startsWith("scan"))
                        scanLines << line;
                }
                return !scanLines.isEmpty();
            }(),
            115000);
        // All options must travel in a single scan command. This also guards first() in the next
        // check against an empty list.
        QCOMPARE(scanLines.size(), 1);
        // A recorded line alone doesn't show that the model has acted on it, so the request is
        // read only once the model is scanning.
        QTRY_VERIFY2_WITH_TIMEOUT(sim->model()->state() == ScannerModel::State::Scanning,
                                  qPrintable(scanLines.first()), 115000);
        *options = sim->model()->lastScanRequest();
        QTRY_VERIFY_WITH_TIMEOUT(
            home()->stopButton()->isEnabled() && !LayerFreeze::isFrozen(home()->controlBar()), 115000);
        click(home()->stopButton());
        // Waiting for the abort keeps a following call from starting its scan while this one still
        // runs. On failure the message lists the commands sent since the start.
        QTRY_VERIFY2_WITH_TIMEOUT(sim->model()->state() == ScannerModel::State::Aborted,
                                  qPrintable(sim->record()->commandLines().mid(before).join(" | ")), 115000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        sim = std::make_unique<ScannerSimulator>(SimulatorOptions{});
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        // One minute leaves time to press Stop while the scan is still running, so that it ends as
        // Aborted.
        sim->model()->setScanDurationMs(60000);
        // This drive is the "USB P2" destination picked later, which the scan line must name as
        // usb2.
        sim->model()->setDriveMounted("usb2", true);
        sim->model()->setCameras("x-eye,x-eye + glowfill,p-eye");

        AppUnderTest::pointAt(*sim, QSize(600, 1280));
        // Stored before the app starts, because the first slot expects the sub-scan row to open
        // with it: "h" is shown as 1/2.
        LocalStore().saveLocalStoreData("subScan", "h");
        startApp();
    }

    void cleanupTestCase()
    {
        app.reset();
        sim.reset();
    }

    // Checks the values the rows open with, then leaves through No so that the next slot begins on
    // the home screen with nothing saved.
    void opensFilledFromTheHomeScreen()
    {
        openSettings();
        if (QTest::currentTestFailed())
            return;
        ScanSettingsScreen *s = settings();
        QCOMPARE(s->resolutionRow()->valueText(), QString("1/10"));
        QCOMPARE(s->qualityRow()->valueText(), QString("Normal"));
        QCOMPARE(s->destinationRow()->selectedText(), QString("Intern"));
        QCOMPARE(s->cameraRow()->selectedText(), QString("X-eye"));
        QVERIFY(s->thermalRow()->picker()->isEnabled());
        QCOMPARE(s->levelRow()->caption()->text(), QString("Compensator"));
        QCOMPARE(s->operatorRow()->text(), QString("Operator"));
        QCOMPARE(s->subScanRow()->valueText(), QString("1/2"));
        shot("filled");
        click(s->noButton());
        QTRY_VERIFY_WITH_TIMEOUT(home(), 115000);
    }

    // Changes the rows, saves with Yes and compares the options of a real scan with what was
    // entered. The values saved here stay in force for the slots that follow.
    void yesAndTheNextScanCarriesEveryValue()
    {
        openSettings();
        if (QTest::currentTestFailed())
            return;
        ScanSettingsScreen *s = settings();
        click(s->resolutionRow()->plusButton()); // 1/8
        QTRY_COMPARE_WITH_TIMEOUT(s->resolutionRow()->valueText(), QString("1/8"), 3000);
        click(s->qualityRow()->plusButton()); // High
        // The index is set from code and the signal raised by hand, in place of opening the list
        // and tapping an entry.
        s->destinationRow()->picker()->setSelectedIndex(2);
        Q_EMIT s->destinationRow()->picker()->picked(2); // "USB P2"
        s->cameraRow()->picker()->setSelectedIndex(5);   // P-eye Bright
        // No wait here: choosing the P-eye camera must disable the thermal picker at once. With
        // X-eye, in the slot before, it was enabled.
        QVERIFY(!s->thermalRow()->picker()->isEnabled());
        click(s->levelRow()->check());
        // Quotes and a line break are the characters that could end the option early. If the break
        // got through, "serialno" would stand on a line of its own.
        s->commentRow()->input()->setText("say \"hi\"\nserialno");
        s->positionRow()->input()->setText("12");
        s->operatorRow()->input()->setText("Lee");
        s->addRow()->input()->setText("k=v");
        s->subScanRow()->minusButton()->trigger(); // 1/4, below the fold
        shot("changed");
        click(s->yesButton());
        QTRY_VERIFY_WITH_TIMEOUT(home(), 115000);
        // Read before any scan is started, so Yes itself must have stored it. One step down from
        // "h" (1/2) is "g" (1/4).
        QCOMPARE(LocalStore().getLocalStoreData("subScan"), QString("g"));

        QMap<QString, QString> options;
        scanFromHome(&options);
        QCOMPARE(options.value("resolution"), QString("e"));
        QCOMPARE(options.value("quality"), QString("h"));
        QCOMPARE(options.value("drive"), QString("usb2"));
        QCOMPARE(options.value("camera"), QString("p-eye"));
        QCOMPARE(options.value("cameraparam"), QString("Bright"));
        QCOMPARE(options.value("tcam"), QString("0")); // greyed out at its first entry
        QVERIFY(!options.contains("compensator") && !options.contains("spirit")); // unchecked
        QCOMPARE(options.value("scanpos"), QString("12"));
        QCOMPARE(options.value("operator"), QString("Lee"));
        QCOMPARE(options.value("uservalues"), QString("k=v"));
        // The operator's text stays inside its option: no quote of its own, no second command.
        QVERIFY(!options.value("comment").contains('"'));
        QVERIFY(options.value("comment").startsWith("say "));
        // The text after the line break is still the end of the comment, so nothing was cut off
        // there.
        QVERIFY(options.value("comment").endsWith("serialno"));
        QVERIFY(options.contains("memorize"));
    }

    // Compares two scans, one before and one after a visit that ends with No. The first scan
    // supplies the expected values, so the slot doesn't depend on which settings were saved
    // earlier.
    void noLeavesTheNextScanAsItWas()
    {
        QMap<QString, QString> before;
        scanFromHome(&before);
        openSettings();
        if (QTest::currentTestFailed())
            return;
        if (QTest::currentTestFailed())
            return;
        ScanSettingsScreen *s = settings();
        // One change by button and one by text are pending when No is tapped, so both kinds of
        // input have to be dropped.
        click(s->resolutionRow()->minusButton());
        s->operatorRow()->input()->setText("Someone else");
        click(s->noButton());
        QTRY_VERIFY_WITH_TIMEOUT(home(), 115000);
        QMap<QString, QString> after;
        scanFromHome(&after);
        // value() gives an empty string for a missing option, so an option absent from both scans
        // counts as unchanged.
        for (const char *option :
             {"resolution", "quality", "drive", "camera", "cameraparam", "operator", "comment"})
            QCOMPARE(after.value(option), before.value(option));
    }

    // Needs the "g" saved by the Yes slot. Only the app is rebuilt; the simulator keeps running.
    void subScanKeptAfterARestart()
    {
        app.reset();
        startApp();
        if (QTest::currentTestFailed())
            return;
        // The loaded configuration is checked before the screen, which tells a value lost in
        // storage from one the row shows wrongly.
        QCOMPARE(DynamicConfig::instance()->scannerData().localStore.subScan, QString("g"));
        openSettings();
        // Stops here if the screen didn't open, before the next line would dereference null.
        QVERIFY(settings());
        QCOMPARE(settings()->subScanRow()->valueText(), QString("1/4"));
        shot("after-restart");
    }
};

QTEST_MAIN(TestScanSettingsFlow)
#include "tst_ScanSettingsFlow.moc"
