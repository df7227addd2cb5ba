#include "ScannerSimulator.h"
#include "app/main.h"
#include "config/DynamicConfig.h"
#include "kit/ScreenNavigator.h"
#include "locale/LocaleText.h"
#include "network/SocketConnection.h"
#include "screens/MainScreen.h"
#include "screens/SlideMenu.h"
#include "screens/SlideMenuRight.h"
#include "support/ui/AppUnderTest.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

// A desktop has no trip to the background of its own: minimising the window and showing it again
// is how its user gets the scanner back after a drop.
class TestDesktopReconnect : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<qv::main> app;

    MainScreen *home() const
    {
        MainView *root = app->rootView();
        return root && root->navigator() ? qobject_cast<MainScreen *>(root->navigator()->activeScreen())
                                         : nullptr;
    }
    int connections() const { return sim->record()->connections(SimRecord::Channel::Command); }
    // Needs the active flag and the serial on the home screen together, and is false while another
    // screen is active, so it can be polled at any time.
    bool connected() const
    {
        return home() && DynamicConfig::instance()->scannerData().active &&
               home()->serialLine().contains(sim->model()->serial());
    }

private Q_SLOTS:
    void initTestCase()
    {
        sim = std::make_unique<ScannerSimulator>();
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        AppUnderTest::pointAt(*sim);
        app = std::make_unique<qv::main>();
    }
    void cleanupTestCase()
    {
        SocketConnection::setSilenceTimeout(SocketConnection::kSilenceTimeoutMs);
        app.reset();
        sim.reset();
    }

    void aRestoredWindowConnectsAgain_data()
    {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("minimised and restored") << true;
        QTest::newRow("hidden and shown") << false;
    }
    void aRestoredWindowConnectsAgain()
    {
        QFETCH(bool, minimise);
        QTRY_VERIFY_WITH_TIMEOUT(connected(), 20000);
        // The count is taken only once no orders are queued, so the drop does not cut into the
        // start-up exchange.
        QTRY_VERIFY_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().orderSequence.isEmpty(), 20000);
        const int before = connections();

        sim->dropConnections();
        QTRY_COMPARE_WITH_TIMEOUT(home()->scannerName(), localeText("LABEL_MAIN_CONNECTION_FAILED"), 15000);
        QTest::qWait(200);
        QCOMPARE(connections(), before); // nothing on a desktop tries again by itself

        QWindow *window = app->window();
        if (minimise)
            window->showMinimized();
        else
            window->hide();
        // One condition serves both rows: a minimised window may still report itself visible, a
        // hidden one is simply not visible.
        QTRY_VERIFY(window->visibility() == QWindow::Minimized || !window->isVisible());
        window->showNormal();
        // The reachability probe ahead of the connection counts too, often in the same accept batch.
        QTRY_VERIFY_WITH_TIMEOUT(connections() > before, 20000);
        // A higher count alone does not prove a working link, so the app's own state is checked as
        // well.
        QTRY_VERIFY_WITH_TIMEOUT(connected(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().orderSequence.isEmpty(), 20000);
    }

    // A scanner that takes the connection and then answers nothing is given up after the silence
    // time, as a lost connection; the window's return connects again.
    void aSilentScannerIsDroppedAndARestoredWindowConnectsAgain()
    {
        QTRY_VERIFY_WITH_TIMEOUT(connected(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().orderSequence.isEmpty(), 20000);
        SocketConnection::setSilenceTimeout(1500);
        sim->faults()->silenceReplies("check");
        sim->dropConnections();
        QTRY_COMPARE_WITH_TIMEOUT(home()->scannerName(), localeText("LABEL_MAIN_CONNECTION_FAILED"), 15000);
        const int before = connections();
        QWindow *window = app->window();
        window->showMinimized();
        QTRY_VERIFY(window->visibility() == QWindow::Minimized);
        window->showNormal();
        QTRY_VERIFY_WITH_TIMEOUT(connections() > before, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(connected(), 20000);
        // The connect sequence stops at the unanswered "check"; the silence ends the connection.
        QTRY_VERIFY_WITH_TIMEOUT(sim->record()->commandLines().endsWith("check"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(home()->scannerName(), localeText("LABEL_MAIN_CONNECTION_FAILED"), 15000);
        QVERIFY(!DynamicConfig::instance()->scannerData().active);
        const int silent = connections();
        window->showMinimized();
        QTRY_VERIFY(window->visibility() == QWindow::Minimized);
        window->showNormal();
        QTRY_VERIFY_WITH_TIMEOUT(connections() > silent, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(connected(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().orderSequence.isEmpty(), 20000);
    }
};

QTEST_MAIN(TestDesktopReconnect)
#include "tst_DesktopReconnect.moc"
