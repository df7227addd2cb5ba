/*
 * Plays phone and tablet behaviour on a desktop and checks what DesktopDevice reports. The tests
 * write into the shared AppSettings, build a device and compare its answers, or spy on its signals
 * while application states, window visibility and key presses are fed in. The settings outlive a
 * test, so they are put back to their defaults after each one. Spies are connected before the
 * stimulus, because a signal emitted earlier would not be counted.
 */
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopDevice.h"

#include <QSignalSpy>
#include <QSysInfo>
#include <QWindow>
#include <QtTest>

#include <memory>

// The test table stores its cells as QVariant, so the list type has to be known to Qt's meta-type
// system.
Q_DECLARE_METATYPE(QList<Qt::ApplicationState>)

class TestDesktopDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AppSettings::current() = AppSettings(); }

    void settingsPlayTheDevice()
    {
        // A reference, not a copy: the writes below land in the shared settings. They come before
        // the device is built, so the test holds whether it reads them in its constructor or on
        // each call.
        AppSettings &s = AppSettings::current();
        s.manufacturer = "Android Linux";
        s.osText = "Linux 3.4.7";
        s.androidOsName = "Android";
        s.androidOsVersion = "4.4.2";
        s.dpi = 264;
        s.device = AppSettings::DeviceKind::Tablet;
        s.window = QSize(768, 1024);
        s.orientation = "rotatedLeft";
        DesktopDevice device;
        QCOMPARE(device.manufacturer(), QString("Android Linux"));
        QCOMPARE(device.osText(), QString("Linux 3.4.7"));
        QCOMPARE(device.androidOsName(), QString("Android"));
        QCOMPARE(device.androidOsVersion(), QString("4.4.2"));
        QCOMPARE(device.dpi(), 264.0);
        QVERIFY(device.isTablet());
        QCOMPARE(device.windowSize(), QSize(768, 1024));
        QCOMPARE(device.orientation(), QString("rotatedLeft"));
    }

    void defaultsAreTheDesktopsOwnAndAPhone()
    {
        DesktopDevice device;
        QCOMPARE(device.manufacturer(), QSysInfo::kernelType());
        QCOMPARE(device.osText(), QSysInfo::prettyProductName());
        // Would catch a value left behind by settingsPlayTheDevice().
        QVERIFY(device.manufacturer() != "Android Linux");
        QVERIFY(!device.isTablet());
        QCOMPARE(device.dpi(), 163.0);
        QCOMPARE(device.windowSize(), QSize(540, 960));
        QCOMPARE(device.orientation(), QString("default"));
    }

    void onlyLeavingTheAppDeactivates_data()
    {
        QTest::addColumn<QList<Qt::ApplicationState>>("states");
        QTest::addColumn<int>("deactivations");
        QTest::addColumn<int>("activations");
        QTest::newRow("focus lost and regained")
            << QList<Qt::ApplicationState>{Qt::ApplicationInactive, Qt::ApplicationActive} << 0 << 0;
        QTest::newRow("hidden and back")
            << QList<Qt::ApplicationState>{Qt::ApplicationHidden, Qt::ApplicationActive} << 1 << 1;
        // The second Inactive lies on the way back and must count neither as another departure nor
        // as the return: four states, one signal of each kind.
        QTest::newRow("suspended via inactive and back")
            << QList<Qt::ApplicationState>{Qt::ApplicationInactive, Qt::ApplicationSuspended,
                                           Qt::ApplicationInactive, Qt::ApplicationActive}
            << 1 << 1;
        // Suspended follows while the app is already in the background, so it adds no second
        // deactivation.
        QTest::newRow("hidden, then suspended, is one trip")
            << QList<Qt::ApplicationState>{Qt::ApplicationHidden, Qt::ApplicationSuspended,
                                           Qt::ApplicationActive}
            << 1 << 1;
        QTest::newRow("active twice is no return")
            << QList<Qt::ApplicationState>{Qt::ApplicationActive, Qt::ApplicationActive} << 0 << 0;
    }
    void onlyLeavingTheAppDeactivates()
    {
        QFETCH(QList<Qt::ApplicationState>, states);
        DesktopDevice device;
        QSignalSpy deactivated(&device, &Device::deactivated);
        QSignalSpy activated(&device, &Device::activated);
        // Emitting the signal by hand leaves the real application state as it is; only the
        // signal's argument tells the device about the change.
        for (Qt::ApplicationState state : states)
            Q_EMIT qGuiApp->applicationStateChanged(state);
        QTEST(int(deactivated.count()), "deactivations");
        QTEST(int(activated.count()), "activations");
    }

    void playedTurnIsAnnounced()
    {
        DesktopDevice device;
        QSignalSpy turning(&device, &Device::orientationChanging);
        device.setOrientation("upsideDown");
        device.setOrientation("upsideDown");
        // The second call sets the orientation already in place, so it is not announced.
        QCOMPARE(turning.count(), 1);
        QCOMPARE(turning.first().first().toString(), QString("upsideDown"));
        QCOMPARE(device.orientation(), QString("upsideDown"));
    }

    void onlyTheFollowedWindowCounts()
    {
        DesktopDevice device;
        QWindow first;
        auto second = std::make_unique<QWindow>();
        first.show();
        second->show();
        device.followWindow(&first);
        // Connected after both windows are shown and the first is followed, so that setup does not
        // count.
        QSignalSpy deactivated(&device, &Device::deactivated);
        QSignalSpy activated(&device, &Device::activated);
        first.hide();
        first.show();
        QCOMPARE(deactivated.count(), 1);
        QCOMPARE(activated.count(), 1);

        device.followWindow(second.get());
        // The device now follows the second window, so hiding the first leaves the count at 1.
        first.hide();
        QCOMPARE(deactivated.count(), 1);

        // A window hides as it is destroyed; once its owner lets go, that is no trip to the background.
        device.followWindow(nullptr);
        second.reset();
        QCOMPARE(deactivated.count(), 1);
    }

    void functionKeysPlayTurnsInAnyWindow()
    {
        DesktopDevice device;
        QWindow window;
        window.show();
        QSignalSpy turning(&device, &Device::orientationChanging);
        // The device was never told to follow this window; the keys must work all the same.
        QTest::keyClick(&window, Qt::Key_F6);
        QTest::keyClick(&window, Qt::Key_F9);
        QTest::keyClick(&window, Qt::Key_A); // not a turn
        QCOMPARE(turning.count(), 2);
        QCOMPARE(turning[0].first().toString(), QString("rotatedLeft"));
        QCOMPARE(turning[1].first().toString(), QString("unknown"));
        // These keys are checked only for having some orientation; F6 and F9 above are checked for
        // the exact one.
        for (int key : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F8})
            QVERIFY(!DesktopDevice::orientationOfKey(key).isEmpty());
    }
};

QTEST_MAIN(TestDesktopDevice)
#include "tst_DesktopDevice.moc"
