#include "app/main.h"
#include "bubble/BubbleController.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "dialog/DialogModule.h"
#include "locale/LocalePackage.h"
#include "support/BusRecorder.h"
#include "support/ClosedPort.h"
#include "support/FakeDevice.h"

#include <QQuickWindow>
#include <QSignalSpy>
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

// One platform frame: the window's per-frame notice, as its render loop would give it.
void frame(qv::main &app)
{
    Q_EMIT app.window()->afterAnimating();
}

// Runs the end of the app's own loading (queued by the constructor) and nothing queued after it.
void endLoading()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// The test plays the shared surface from here on: a window hidden before it was ever exposed makes no GPU
// context and draws no frame of its own, so the context notice and every frame come from the test.
void holdSurface(qv::main &app)
{
    app.window()->hide();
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
    std::unique_ptr<BusRecorder> _log;

    QStringList orientations() const
    {
        return _log->texts(GlobalEvent::APP_CHANGE_ROTATION, QStringLiteral("orientation"));
    }

    // The network slot, then the GPU context at once, then the language bundles: the usual start.
    void startUp(qv::main &app)
    {
        endLoading();
        raise(GlobalEvent::NETWORKDATA_COMPLETE);
        holdSurface(app);
        app.contextCreated_Handler();
        QTRY_VERIFY_WITH_TIMEOUT(app.isSetUp(), 5000);
    }

private Q_SLOTS:
    void initTestCase() { useClosedScannerPort(); }

    void init()
    {
        config()->resetForTests();
        _device = std::make_unique<FakeDevice>();
        _log = std::make_unique<BusRecorder>(
            QStringList{GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE, GlobalEvent::APP_CHANGE_ROTATION,
                        GlobalEvent::APP_BACKGROUND_TRUE, GlobalEvent::APP_BACKGROUND_FALSE});
    }
    void cleanup()
    {
        _log.reset();
        _device.reset();
    }

    void loadingEndCreatesTheServicesAndAsksForTheSurface()
    {
        qv::main app;
        QVERIFY(!config()->scannerData().firstStart); // the end of loading comes after construction
        endLoading();
        QVERIFY(config()->scannerData().firstStart);
        QVERIFY(config()->scannerData().socketFirstStart);
        QVERIFY(qobject_cast<DialogModule *>(config()->object("globalDialog")));

        // The network module opens slot 1 (played here too, should it find no interfaces).
        raise(GlobalEvent::NETWORKDATA_COMPLETE);
        QVERIFY(app.window()->isVisible());
        QCOMPARE(app.window()->color(), QColor(0xDA, 0xE0, 0xE3));
        holdSurface(app);

        // With the GPU context too, the gate still waits for the bundles, which arrive later.
        app.contextCreated_Handler();
        QVERIFY(!app.isSetUp());
        QCOMPARE(config()->number("StageWidth"), 0.0);
        frame(app);
        QVERIFY(orientations().isEmpty()); // no frame handler before the set-up

        QTRY_VERIFY_WITH_TIMEOUT(app.isSetUp(), 5000);
        QCOMPARE(_log->count(GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE), 1);
        QVERIFY(qobject_cast<LocalePackage *>(config()->object("localePackage")));
    }

    void setUpRunsOnceWithTheHidden3DViewBelowTheRoot()
    {
        qv::main app;
        startUp(app);
        // Late and repeated notices (the surface's own, a second bundle report) change nothing.
        app.contextCreated_Handler();
        raise(GlobalEvent::LANGUAGE_PACKAGE_LOAD_COMPLETE);
        raise(GlobalEvent::NETWORKDATA_COMPLETE);
        QTest::qWait(50);
        QCOMPARE(mainViewCount(app.window()), 1);

        QQuickItem *view3D = app.bubble()->view3D();
        QVERIFY(view3D);
        QVERIFY(!view3D->isVisible());
        // The view's camera and antialiasing are the bubble controller's test; the window the app makes
        // is not multisampled.
        QVERIFY(app.window()->requestedFormat().samples() <= 1);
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
        QCOMPARE(app.bubble()->view3D()->position(), QPointF(0, offset));
    }

    void framePollReportsTheOrientation()
    {
        qv::main app;
        startUp(app);
        // The first frame reports the device's orientation, since the poll starts at "unknown".
        frame(app);
        frame(app);
        QCOMPARE(orientations(), QStringList{"default"});

        // An announced turn is reported by the notice and once more by the next frame's poll.
        _device->turnTo("rotatedLeft");
        QCOMPARE(orientations(), (QStringList{"default", "rotatedLeft"}));
        QCOMPARE(_device->defaultOrientationRequests, 1);
        frame(app);
        frame(app);
        QCOMPARE(orientations(), (QStringList{"default", "rotatedLeft", "rotatedLeft"}));
        QCOMPARE(config()->text("StageOrientation"), QString("rotatedLeft"));

        // Lying flat is only seen by the poll.
        _device->currentOrientation = "unknown";
        frame(app);
        frame(app);
        QCOMPARE(orientations(), (QStringList{"default", "rotatedLeft", "rotatedLeft", "unknown"}));
        QCOMPARE(config()->text("StageOrientation"), QString("unknown"));
    }

    // The hidden window draws no frame at all. The poll runs once after the start without one; a rested
    // app then polls with its next drawn frame only, and not while it is deactivated.
    void framePollRestsBetweenDrawnFrames()
    {
        qv::main app;
        QSignalSpy drawn(app.window(), &QQuickWindow::afterAnimating);
        _device->currentOrientation = "rotatedRight";
        startUp(app);
        QTRY_COMPARE(orientations(), QStringList{"rotatedRight"});
        QCOMPARE(drawn.count(), 0);

        _device->currentOrientation = "unknown"; // lying flat: no notice, only the poll sees it
        QTest::qWait(200);
        QCOMPARE(orientations(), QStringList{"rotatedRight"});
        frame(app);
        QCOMPARE(orientations(), (QStringList{"rotatedRight", "unknown"}));

        Q_EMIT _device->deactivated();
        _device->currentOrientation = "upsideDown";
        QTest::qWait(200);
        QCOMPARE(orientations().size(), 2);
        Q_EMIT _device->activated();
        QTRY_COMPARE(orientations().value(2), QString("upsideDown"));
    }

    void deviceLyingFlatAtStartReportsNothing()
    {
        _device->currentOrientation = "unknown";
        qv::main app;
        startUp(app);
        frame(app);
        frame(app);
        QVERIFY(orientations().isEmpty());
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
        frame(app);
        QCOMPARE(orientations().size(), 1);

        Q_EMIT _device->deactivated();
        Q_EMIT _device->deactivated();
        QVERIFY(!app.isActive());
        QCOMPARE(_log->count(GlobalEvent::APP_BACKGROUND_TRUE), raised);

        // While deactivated the frame handler does not run, so a turn the platform does not announce
        // goes unseen, even when the window draws for reasons of its own.
        _device->currentOrientation = "upsideDown";
        frame(app);
        QCOMPARE(orientations().size(), 1);

        Q_EMIT _device->activated();
        Q_EMIT _device->activated();
        QVERIFY(app.isActive());
        QCOMPARE(_log->count(GlobalEvent::APP_BACKGROUND_FALSE), raised);
        frame(app);
        QCOMPARE(orientations(), (QStringList{"default", "upsideDown"}));
    }
};

QTEST_MAIN(TestMain)
#include "tst_main.moc"
