#include "app/main.h"
#include "bubble/BubbleController.h"
#include "config/DynamicConfig.h"
#include "kit/KitTime.h"
#include "platform/desktop/DesktopPlatform.h"
#include "support/ClosedPort.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QtTest>

// The app started in-process on the X server with the desktop platform, as `qv` starts it.
class TestAppWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        useClosedScannerPort();
        installDesktopPlatform();
    }

    void windowShowsTheClearColour()
    {
        // The root view's first screen waits on a slow clock, so the clear colour stays in view below the
        // status bar's strip along the top edge.
        KitTime::setFactor(10);
        qv::main app;
        QVERIFY(QTest::qWaitForWindowExposed(app.window()));
        // The real GPU context opens the last slot.
        QTRY_VERIFY_WITH_TIMEOUT(app.isSetUp(), 10000);

        QCOMPARE(app.window()->size(), QSize(540, 960));
        QCOMPARE(DynamicConfig::instance()->number("scale"), 0.5);
        QVERIFY(app.bubble()->view3D());

        const QImage frame = app.window()->grabWindow();
        QVERIFY(!frame.isNull());
        for (const QPoint &p : {QPoint(5, 20), QPoint(270, 480), QPoint(530, 950)})
            QCOMPARE(frame.pixelColor(p).rgb(), QColor(0xDA, 0xE0, 0xE3).rgb());
    }

    // Once the home screen has come in and nothing on it changes, the window draws no more frames.
    void anAppAtRestDrawsNothing()
    {
        KitTime::setFactor(1);
        qv::main app;
        QElapsedTimer sinceLastFrame;
        sinceLastFrame.start();
        int frames = 0;
        connect(app.window(), &QQuickWindow::frameSwapped, this, [&] {
            ++frames;
            sinceLastFrame.restart();
        });
        QVERIFY(QTest::qWaitForWindowExposed(app.window()));
        QTRY_VERIFY_WITH_TIMEOUT(app.isSetUp(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(frames > 0 && sinceLastFrame.elapsed() > 1500, 30000);
    }
};

QTEST_MAIN(TestAppWindow)
#include "tst_AppWindow.moc"
