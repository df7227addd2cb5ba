#include "app/main.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "dialog/DialogModule.h"
#include "locale/LocalePackage.h"
#include "platform/AppSettings.h"
#include "support/EventLog.h"
#include "support/FakeDevice.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace
{
DynamicConfig *config()
{
    return DynamicConfig::instance();
}

void raise(const QString &type)
{
    GlobalEventDispatcher::instance()->dispatchEvent(type);
}

// Lets the window draw a few frames, asking for them itself so that frames come even while the app's
// own frame loop is stopped.
bool drawFrames(QQuickWindow *window, int frames = 3)
{
    QSignalSpy spy(window, &QQuickWindow::afterAnimating);
    return QTest::qWaitFor(
        [&] {
            window->update();
            return spy.count() >= frames;
        },
        5000);
}

int mainViewCount(QQuickWindow *window)
{
    const auto children = window->contentItem()->childItems();
    return int(std::count_if(children.begin(), children.end(),
                             [](QQuickItem *item) { return qobject_cast<MainView *>(item) != nullptr; }));
}
} // namespace

class TestMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeDevice> _device;
    std::unique_ptr<EventLog> _log;

    // The network slot, then the GPU context at once, then the language bundles: the usual start.
    void startUp(qv::main &app)
    {
        raise(GlobalEvent::NETWORKDATA_COMPLETE);
        app.contextCreated_Handler();
        QTRY_VERIFY_WITH_TIMEOUT(app.isSetUp(), 5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Should the network module look for a scanner, it finds a closed port on loopback.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        AppSettings::current().scannerHost = QStringLiteral("127.0.0.1");
        AppSettings::current().commandPort = probe.serverPort();
    }

    void init()
    {
        config()->resetForTests();
        _device = std::make_unique<FakeDevice>();
        _log = std::make_unique<EventLog>(
            QStringList{GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE, GlobalEvent::APP_CHANGE_ROTATION,
                        GlobalEvent::APP_BACKGROUND_TRUE, GlobalEvent::APP_BACKGROUND_FALSE});
    }
    void cleanup()
    {
        _log.reset();
        _device.reset();
    }

    void endOfLoadingCreatesTheServicesAndTheNetworkModuleOpensItsSlot()
    {
        qv::main app;
        QVERIFY(!config()->scannerData().firstStart); // the end of loading comes after construction
        QTRY_COMPARE_WITH_TIMEOUT(_log->count(GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE), 1, 5000);

        QVERIFY(config()->scannerData().firstStart);
        QVERIFY(config()->scannerData().socketFirstStart);
        QVERIFY(qobject_cast<DialogModule *>(config()->object("globalDialog")));
        QVERIFY(qobject_cast<LocalePackage *>(config()->object("localePackage")));
        // The network module raised its event while it was being made: the surface was asked for.
        QVERIFY(app.window()->isVisible());
    }

    void networkSlotAsksForTheSharedSurface()
    {
        qv::main app;
        raise(GlobalEvent::NETWORKDATA_COMPLETE);
        QVERIFY(app.window()->isVisible());
        QCOMPARE(app.window()->requestedFormat().samples(), 8);
        QCOMPARE(app.window()->color(), QColor(0xDA, 0xE0, 0xE3));
        QVERIFY(!app.isSetUp());
    }

    void setUpRunsOnceOnTheLastSlot_data()
    {
        QTest::addColumn<bool>("contextFirst");
        QTest::newRow("GPU context, then language bundles") << true;
        QTest::newRow("language bundles, then GPU context") << false;
    }
    void setUpRunsOnceOnTheLastSlot()
    {
        QFETCH(bool, contextFirst);
        qv::main app;
        if (contextFirst) {
            raise(GlobalEvent::NETWORKDATA_COMPLETE);
            app.contextCreated_Handler();
            QVERIFY(!app.isSetUp());
            QTRY_VERIFY_WITH_TIMEOUT(app.isSetUp(), 5000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(_log->count(GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE), 1, 5000);
            raise(GlobalEvent::NETWORKDATA_COMPLETE);
            QVERIFY(!app.isSetUp());
            app.contextCreated_Handler();
            QVERIFY(app.isSetUp());
        }
        // Late and repeated notices (the real surface's own, a second bundle report) change nothing.
        app.contextCreated_Handler();
        raise(GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE);
        raise(GlobalEvent::NETWORKDATA_COMPLETE);
        QTest::qWait(50);
        QCOMPARE(mainViewCount(app.window()), 1);

        // The hidden 3D view sits below the 2D root, in the same window.
        QQuickItem *view3D = app.view3D();
        QVERIFY(view3D);
        QVERIFY(!view3D->isVisible());
        QVERIFY(view3D->findChild<QObject *>("orbitCamera"));
        const auto children = app.window()->contentItem()->childItems();
        QVERIFY(children.indexOf(view3D) < children.indexOf(app.rootView()));
    }

    void setUpMeasuresTheWindow_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("osText");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<QString>("appMan");
        QTest::addColumn<QString>("appOS");
        QTest::newRow("iOS 7 phone") << "iOS"
                                     << "iPhone OS 7.1.2" << false << 326.0 << 40 << 1.0 << "qv/"
                                     << "IOS"
                                     << "7.1.2";
        QTest::newRow("iOS 8 phone") << "iOS"
                                     << "iPhone OS 8.1" << false << 163.0 << 0 << 0.5 << "qv/"
                                     << "IOS"
                                     << "8.1";
        QTest::newRow("Android tablet, 7 as 11th character")
            << "Android Linux"
            << "Linux 3.4.7" << true << 264.0 << 40 << 1.0 << "Android/data/org.example.qv/"
            << "Android"
            << "4.4";
        QTest::newRow("DPI that cuts to 0") << "iOS"
                                            << "iPhone OS 8.1" << false << 0.4 << 0 << 1.0 << "qv/"
                                            << "IOS"
                                            << "8.1";
    }
    void setUpMeasuresTheWindow()
    {
        QFETCH(int, offset);
        QFETCH(QString, manufacturer);
        QFETCH(QString, osText);
        QFETCH(bool, tablet);
        QFETCH(double, dpi);
        _device->manufacturerText = manufacturer;
        _device->os = osText;
        _device->tablet = tablet;
        _device->screenDpi = dpi;
        _device->window = QSize(600, 1000);

        qv::main app;
        startUp(app);
        QCOMPARE(config()->number("StageWidth"), 600.0);
        QCOMPARE(config()->number("ios7Fix"), double(offset));
        QCOMPARE(config()->number("StageHeight"), 1000.0 - offset);
        QTEST(config()->number("scale"), "scale");
        QTEST(config()->text("appRootDirName"), "rootDir");
        QTEST(config()->text("appMan"), "appMan");
        QTEST(config()->text("appOS"), "appOS");
        QCOMPARE(app.rootView()->position(), QPointF(0, offset));
        QCOMPARE(app.rootView()->size(), QSizeF(600, 1000 - offset));
        QCOMPARE(app.view3D()->position(), QPointF(0, offset));
    }

    void framePollReportsTheOrientation()
    {
        qv::main app;
        startUp(app);
        // The first frame reports the device's orientation, since the poll starts at "unknown".
        QTRY_COMPARE_WITH_TIMEOUT(_log->orientations(), QStringList{"default"}, 5000);

        // An announced turn is reported by the notice and once more by the next frame's poll.
        _device->turnTo("rotatedLeft");
        QCOMPARE(_log->orientations(), (QStringList{"default", "rotatedLeft"}));
        QCOMPARE(_device->defaultOrientationRequests, 1);
        QTRY_COMPARE_WITH_TIMEOUT(_log->orientations(),
                                  (QStringList{"default", "rotatedLeft", "rotatedLeft"}), 5000);
        QCOMPARE(config()->text("StageOrientation"), QString("rotatedLeft"));

        // Lying flat is only seen by the poll.
        _device->currentOrientation = "unknown";
        QTRY_COMPARE_WITH_TIMEOUT(_log->orientations().size(), 4, 5000);
        QCOMPARE(_log->orientations().last(), QString("unknown"));
        QCOMPARE(config()->text("StageOrientation"), QString("unknown"));
        QVERIFY(drawFrames(app.window()));
        QCOMPARE(_log->orientations().size(), 4);
    }

    void deviceLyingFlatAtStartReportsNothing()
    {
        _device->currentOrientation = "unknown";
        qv::main app;
        startUp(app);
        QVERIFY(drawFrames(app.window()));
        QVERIFY(_log->orientations().isEmpty());
        QCOMPARE(config()->text("StageOrientation"), QString("default"));
    }

    void backgroundEvents_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<int>("raised");
        QTest::newRow("iOS") << "iOS" << 1;
        QTest::newRow("Android") << "Android Linux" << 0;
    }
    void backgroundEvents()
    {
        QFETCH(QString, manufacturer);
        QFETCH(int, raised);
        _device->manufacturerText = manufacturer;
        qv::main app;

        // Before the set-up, going away and coming back have no effect.
        Q_EMIT _device->deactivated();
        Q_EMIT _device->activated();
        QCOMPARE(_log->count(GlobalEvent::APP_BACKGROUND_TRUE), 0);
        QCOMPARE(_log->count(GlobalEvent::APP_BACKGROUND_FALSE), 0);

        startUp(app);
        QTRY_COMPARE_WITH_TIMEOUT(_log->orientations().size(), 1, 5000);

        Q_EMIT _device->deactivated();
        Q_EMIT _device->deactivated();
        QVERIFY(!app.isActive());
        QCOMPARE(_log->count(GlobalEvent::APP_BACKGROUND_TRUE), raised);

        // While deactivated the frame handler does not run, so a turn the platform does not announce
        // goes unseen, even when the window draws for reasons of its own.
        _device->currentOrientation = "upsideDown";
        QVERIFY(drawFrames(app.window()));
        QCOMPARE(_log->orientations().size(), 1);

        Q_EMIT _device->activated();
        Q_EMIT _device->activated();
        QVERIFY(app.isActive());
        QCOMPARE(_log->count(GlobalEvent::APP_BACKGROUND_FALSE), raised);
        QTRY_COMPARE_WITH_TIMEOUT(_log->orientations(), (QStringList{"default", "upsideDown"}), 5000);
    }
};

QTEST_MAIN(TestMain)
#include "tst_main.moc"
