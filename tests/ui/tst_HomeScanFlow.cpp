/*
 * Takes the home screen through one continuous session: connect, start a scan, pause and resume
 * it, abort it, answer message boxes and lose the link. The tests share one app and one simulator
 * and rely on their order, as each starts in the state its predecessor left. Clicks go in through
 * the window; the results are read on three sides: the command lines the simulator recorded, the
 * texts and positions on the screen, and the scanner data in DynamicConfig. Since replies and
 * animations take time, most checks wait for a state.
 */
#include "ScannerSimulator.h"
#include "app/main.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/ScreenNavigator.h"
#include "locale/LocaleText.h"
#include "network/StatusPollTimer.h"
#include "screens/MainScreen.h"
#include "screens/SlideMenu.h"
#include "screens/SlideMenuRight.h"
#include "support/ui/AppUnderTest.h"
#include "support/ui/WatchedDialogs.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The home screen against the simulated scanner, from start to a dropped connection.
class TestHomeScanFlow : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    // Comes after the simulator so that it is destroyed before it, the same order
    // cleanupTestCase() uses.
    std::unique_ptr<qv::main> app;
    WatchedDialogs *dialogs = nullptr;

    MainView *root() const { return app->rootView(); }
    // Null while another screen is active; init() checks this before the tests that use it without
    // asking.
    MainScreen *home() const { return qobject_cast<MainScreen *>(AppUnderTest::activeScreen(app.get())); }
    void shot(const QString &name)
    {
        QVERIFY(AppUnderTest::shot(app->window(), QStringLiteral("home-%1").arg(name)));
    }
    void click(QQuickItem *item) { AppUnderTest::click(app->window(), item); }
    // Looks for a whole line anywhere in the record, which is never cleared. A command sent twice
    // must be counted instead, as pausesAndResumes() does.
    bool sent(const QString &line) const { return sim->record()->commandLines().contains(line); }
    bool sentStartingWith(const QString &start) const
    {
        const QStringList lines = sim->record()->commandLines();
        return std::any_of(lines.cbegin(), lines.cend(),
                           [&](const QString &l) { return l.startsWith(start); });
    }
    // The labels in drawer order. The number of enabled entries tells the states apart: 3 when
    // locked, 8 when the scanner is ready.
    QStringList enabledDrawerEntries() const
    {
        QStringList enabled;
        for (Button *entry : root()->sliderMenu()->buttons()) {
            if (entry->isEnabled())
                enabled << entry->label();
        }
        return enabled;
    }
    // Cuts the last character off before converting: "12%" gives 12. Text that is no number gives
    // 0, and -1 means that there is no home screen, so neither passes for progress.
    int percent() const { return home() ? home()->percent().chopped(1).toInt() : -1; }

private Q_SLOTS:
    void initTestCase()
    {
        SimulatorOptions options;
        sim = std::make_unique<ScannerSimulator>(options);
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        // The scan has to outlast the tests that start, pause and resume it, because the abort
        // test expects it to be still running.
        sim->model()->setScanDurationMs(60000);

        // A tall phone: the logo band then leaves the data panel clear of the control bar.
        AppUnderTest::pointAt(*sim, QSize(600, 1280));
        dialogs = WatchedDialogs::install();
        // Nothing is waited for here; connecting is the subject of the first test.
        app = std::make_unique<qv::main>();
    }

    void cleanupTestCase()
    {
        app.reset();
        sim.reset();
    }

    void connectsAndShowsTheScannersIdentity()
    {
        QTRY_VERIFY_WITH_TIMEOUT(home(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(home()->serialLine().contains(sim->model()->serial()), 10000);
        QCOMPARE(home()->scannerName(), DynamicConfig::instance()->scannerData().info.typ);
        QVERIFY(!home()->scannerName().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(home()->controlBar()->x(), 0.0, 5000);
        shot("connected");
    }

    // Qt Test calls this before each test and each data row, and skips the body when it fails. The
    // first test is exempt because it waits for the home screen itself.
    void init()
    {
        if (QByteArray(QTest::currentTestFunction()) != "connectsAndShowsTheScannersIdentity")
            QVERIFY2(home(), "no home screen");
    }

    void startsAScanAndFollowsItsProgress()
    {
        click(home()->playButton());
        QTRY_VERIFY_WITH_TIMEOUT(sentStartingWith("scan "), 5000);
        QVERIFY(home()->playButton()->isSelected());
        QTRY_VERIFY_WITH_TIMEOUT(percent() >= 1 && !home()->elapsedTime().isEmpty(), 10000);
        // One value above zero could be a leftover; only a second, higher one shows that the
        // display follows the scan.
        const int first = percent();
        QTRY_VERIFY_WITH_TIMEOUT(percent() > first, 10000);
        shot("scanning");
    }

    void pausesAndResumes()
    {
        click(home()->playButton());
        QTRY_VERIFY_WITH_TIMEOUT(sent("scanpause"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(home()->stateText(), localeText("LABEL_MAIN_PAUSED"), 10000);
        QVERIFY(!home()->playButton()->isSelected());
        // Remembered so that progress after resuming must go beyond the point of the pause.
        const int paused = percent();
        shot("paused");

        click(home()->playButton());
        // Resuming sends the same command as pausing, so only the count of 2 tells that the second
        // click was sent.
        QTRY_COMPARE_WITH_TIMEOUT(sim->record()->commandLines().count("scanpause"), 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(percent() > paused, 10000);
        QVERIFY(home()->playButton()->isSelected());
        shot("resumed");
    }

    void abortsTheScan()
    {
        // Makes sure the drawer is locked before the abort, otherwise the 8 entries below would
        // prove nothing. The limit leaves room for three status polls.
        QTRY_COMPARE_WITH_TIMEOUT(enabledDrawerEntries().size(), qsizetype(3),
                                  3 * StatusPollTimer::defaultIntervalMs);
        click(home()->stopButton());
        QTRY_VERIFY_WITH_TIMEOUT(sent("abort"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!home()->playButton()->isSelected() && !home()->stopButton()->isEnabled(),
                                 5000);
        QVERIFY(!DynamicConfig::instance()->scannerData().scanProgress);
        // The scan locked the drawer; the scanner's ready report after the abort unlocks it.
        QTRY_COMPARE_WITH_TIMEOUT(enabledDrawerEntries().size(), qsizetype(8),
                                  3 * StatusPollTimer::defaultIntervalMs);
        shot("aborted");
    }

    void answersTheScannersMessageBoxes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");
        QTest::newRow("ignore") << "ignore"
                                << "answer ignore";
        QTest::newRow("abort") << "abort"
                               << "answer abort";
        // Unlike the other two, this button is answered with a number and not with its name.
        QTest::newRow("retry") << "retry"
                               << "answer 3";
    }

    void answersTheScannersMessageBoxes()
    {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        // Alerts of earlier rows stay in the list, so the new one is recognised by the growing
        // count.
        const int before = int(dialogs->alerts.size());
        ScannerModel::MessageBox box;
        box.typ = "Error";
        box.buttons = "ignore,abort,retry";
        box.err = "214";
        box.text = "Tilt sensor out of range";
        sim->raiseMessageBox(box);
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->alerts.size() > before, 5000);
        QCOMPARE(dialogs->alerts.last().message, box.text);
        QVERIFY(dialogs->alerts.last().buttons.contains(button));
        shot("messagebox-" + button);
        QQuickItem *pressed = dialogs->button(button);
        QVERIFY(pressed);
        // The previous row left "answer" here. Without clearing it, the last wait of this test
        // would succeed at once, before the reply to this click has arrived.
        DynamicConfig::instance()->scannerData().cmd.clear();
        click(pressed);
        QTRY_VERIFY_WITH_TIMEOUT(sent(answer), 5000);
        QVERIFY(!DynamicConfig::instance()->scannerData().messagebox->active);
        // The next row's box must not arrive together with this answer's reply: of two messages
        // read at once the link handles only the first.
        QTRY_COMPARE_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().cmd, QStringLiteral("answer"),
                                  5000);
    }

    void aDroppedConnectionLocksTheDrawer()
    {
        sim->dropConnections();
        sim->stop(); // no reconnection while the lost state is checked
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->toasts.contains(localeText("MSG_CONNECTION_CLOSED")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(home()->scannerName(), localeText("LABEL_MAIN_CONNECTION_FAILED"), 5000);
        QCOMPARE(home()->panelColor(), QColor(0xCC, 0x00, 0x00));
        // The exact labels are compared, since a running scan also leaves 3 entries enabled and
        // the number alone would not identify this state.
        QCOMPARE(enabledDrawerEntries(),
                 QStringList({localeText("LABEL_SCANNER"), localeText("LABEL_BUGREPORT"),
                              localeText("LABEL_IMPRINT")}));
        // The bar is parked left of the window by its width plus 100: at a width of 600 that is
        // -700.
        QTRY_COMPARE_WITH_TIMEOUT(home()->controlBar()->x(), -app->window()->width() - 100.0, 5000);
        shot("disconnected");
        // The drawer itself must still open without a scanner; only its entries are restricted.
        click(home()->menuButton());
        QTRY_VERIFY_WITH_TIMEOUT(root()->sliderMenu()->x() == 0, 3000);
        shot("disconnected-drawer");
    }
};

QTEST_MAIN(TestHomeScanFlow)
#include "tst_HomeScanFlow.moc"
