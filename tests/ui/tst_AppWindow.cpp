#include "app/main.h"
#include "config/DynamicConfig.h"
#include "kit/KitTime.h"
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopPlatform.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

// The app started in-process on the X server with the desktop platform, as `qv` starts it.
class TestAppWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Should the network module look for a scanner, it finds a closed port on loopback.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        AppSettings::current().scannerHost = QStringLiteral("127.0.0.1");
        AppSettings::current().commandPort = probe.serverPort();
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
        QVERIFY(app.view3D());

        // The frame loop keeps the window drawing, though nothing on it changes.
        QSignalSpy frames(app.window(), &QQuickWindow::afterAnimating);
        QTRY_VERIFY_WITH_TIMEOUT(frames.count() >= 3, 10000);

        const QImage frame = app.window()->grabWindow();
        QVERIFY(!frame.isNull());
        for (const QPoint &p : {QPoint(5, 20), QPoint(270, 480), QPoint(530, 950)})
            QCOMPARE(frame.pixelColor(p).rgb(), QColor(0xDA, 0xE0, 0xE3).rgb());
    }
};

QTEST_MAIN(TestAppWindow)
#include "tst_AppWindow.moc"
