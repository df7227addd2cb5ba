#include "app/main.h"
#include "bubble/BubbleController.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "kit/ScreenNavigator.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/WebEngineSetup.h"
#include "screens/MainScreen.h"
#include "screens/SlideMenu.h"
#include "support/ClosedPort.h"
#include "viewcontroller/LockScreen.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>
#include <QtTest>

#include <memory>

// Escape and F1 (Back and Menu) in the activated window, after clicks on whatever lies under the pointer.
class TestHardwareKeys : public QObject
{
    Q_OBJECT
    std::unique_ptr<qv::main> app;

    QQuickWindow *window() const { return app->window(); }
    MainView *root() const { return app->rootView(); }
    SlideMenu *drawer() const { return root()->sliderMenu(); }
    QString active() const { return root()->navigator()->activeScreenID(); }
    bool settled() const
    {
        return !root()->navigator()->isTransitionActive() && !drawer()->isVisible() &&
               !root()->lockScreen()->isVisible();
    }
    void click(QPointF at) { QTest::mouseClick(window(), Qt::LeftButton, {}, at.toPoint()); }

public:
    // The help screen below makes a web view.
    static void initMain() { WebEngineSetup::beforeApplication(); }

private Q_SLOTS:
    void initTestCase()
    {
        useClosedScannerPort(); // the drawer offers the screens allowed without a scanner
        installDesktopPlatform();
        app = std::make_unique<qv::main>();
        QTRY_VERIFY_WITH_TIMEOUT(root() && root()->navigator() && active() == "mainMenu", 15000);
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 5000);
    }

    void cleanupTestCase() { app.reset(); }

    void menuKeyAfterAClickOnTheHomeScreen()
    {
        click(QPointF(window()->width() / 2.0, window()->height() / 2.0));
        QVERIFY(!app->bubble()->view3D()->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_F1);
        QTRY_VERIFY(drawer()->isOpen());
        click(QPointF(drawer()->width() / 2, window()->height() - 10.0)); // the drawer below its entries
        QVERIFY(!app->bubble()->view3D()->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_F1);
        QTRY_VERIFY(!drawer()->isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 5000);
    }

    void backKeyAfterAClickOnAnotherScreen()
    {
        // The help screen: no lost connection sends it home behind the test's back.
        BusRequests::changeNavigatorScreen(ScreenId::helpScreen);
        QTRY_COMPARE_WITH_TIMEOUT(active(), ScreenId::helpScreen, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 5000);
        click(QPointF(window()->width() / 2.0, window()->height() * 0.75));
        QVERIFY(!app->bubble()->view3D()->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(active() == "mainMenu" && settled(), 5000);
    }

    // Last: Back on the home screen ends the app's event loop.
    void backKeyOnTheHomeScreenQuitsWithTheDrawerOpen()
    {
        QTest::keyClick(window(), Qt::Key_F1);
        QTRY_VERIFY(drawer()->isOpen());
        click(QPointF(window()->width() - 5.0, window()->height() / 2.0)); // the pushed-aside screen
        QEventLoop loop;
        QTimer::singleShot(0, this, [this] { QTest::keyClick(window(), Qt::Key_Escape); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
    }
};

QTEST_MAIN(TestHardwareKeys)
#include "tst_HardwareKeys.moc"
