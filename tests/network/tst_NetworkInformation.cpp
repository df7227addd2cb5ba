/*
 * Runs NetworkInformation against a list of made-up interfaces and a simulated scanner on
 * loopback, and checks when it probes, what it records and which events it raises. A check is
 * started by the delay, by a network change or by APP_BACKGROUND_FALSE; it walks the interfaces,
 * derives the scanner's address and probes it, and a successful probe leads to the real
 * connection. The event bus, DynamicConfig and AppSettings are shared by the whole process, so
 * init() and cleanup() reset them around each test. The last test starts the real program instead
 * and reads the command lines that the simulator recorded.
 */
#include "ScannerSimulator.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "network/NetworkInformation.h"
#include "network/WIFIObj.h"
#include "platform/AppSettings.h"
#include "platform/NetworkInterfaces.h"
#include "support/ClosedPort.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace
{
// Takes the place of the system's interfaces. A test changes list and then calls change(), and
// checks tells how often the list has been walked.
class FakeInterfaces : public NetworkInterfaces
{
public:
    QList<NetworkInterfaceEntry> list;
    bool usable = true;
    // Counted in interfaces(), which is const, hence mutable.
    mutable int checks = 0;

    bool setUp() override { return usable; }
    QList<NetworkInterfaceEntry> interfaces() const override
    {
        ++checks;
        return list;
    }
    void change() { Q_EMIT networkChanged(); }
};

// Addresses stay on loopback: the scanner derived from 127.0.0.x is the simulator on 127.0.0.1.
NetworkInterfaceEntry wifiWith(const QString &address, const QString &broadcast = "127.255.255.255")
{
    // The entry holds its name, whether it is active, and pairs of address and broadcast.
    return {"WIFI", true, {{address, broadcast}}};
}

using Checks = QList<QList<NetworkInterfaceEntry>>;
// One hour in milliseconds, far longer than a test runs, so the timer cannot add a check that a
// test did not count.
constexpr int kNever = 60 * 60 * 1000; // checks run only when a test asks for them
} // namespace

// Lets the type travel through QVariant, which the test data columns and QFETCH use.
Q_DECLARE_METATYPE(NetworkInterfaceEntry)

class TestNetworkInformation : public QObject
{
    Q_OBJECT

    GlobalEventDispatcher *bus = GlobalEventDispatcher::instance();
    std::unique_ptr<ScannerSimulator> sim;
    // Handed to the NetworkInformation in makeWatch() and not deleted here. It is of use only as
    // long as watch lives, which is why cleanup() clears it right after watch.
    FakeInterfaces *fake = nullptr;
    std::unique_ptr<NetworkInformation> watch;
    QStringList events;
    QList<int> falseAtCheck; // which check raised each "socketConnectionFalse"

    ScannerData &data() { return DynamicConfig::instance()->scannerData(); }
    // The record is found as a child object of the watch, so this gives null before makeWatch()
    // has run.
    WIFIObj *record() const { return watch->findChild<WIFIObj *>(); }
    // Counts the command connections made so far, closed ones included;
    // sim->commandConnectionCount() gives those open now.
    int commandConnections() const { return sim->record()->connections(SimRecord::Channel::Command); }

    // The fake is set up completely before the constructor runs, because the constructor already
    // asks for the service and raises its first event.
    void makeWatch(const QList<NetworkInterfaceEntry> &interfaces, int delayMs, bool usable = true)
    {
        fake = new FakeInterfaces;
        fake->list = interfaces;
        fake->usable = usable;
        watch = std::make_unique<NetworkInformation>(fake, delayMs);
    }
    // Replaces the simulator's port with one where nobody listens, so that a probe fails. It has
    // to come before the check that probes.
    void useClosedPort() { AppSettings::current().commandPort = closedPort(); }

private Q_SLOTS:
    void init()
    {
        DynamicConfig::instance()->resetForTests();
        AppSettings::current() = AppSettings();
        // The simulator has to run before its ports can be read into the settings, and the
        // settings have to be in place before a test makes its watch.
        sim = std::make_unique<ScannerSimulator>();
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        AppSettings::current().commandPort = sim->commandPort();
        AppSettings::current().ftpPort = sim->ftpPort();
        events.clear();
        falseAtCheck.clear();
        for (const QString &type : {GlobalEvent::NETWORKDATA_COMPLETE, GlobalEvent::SOCKET_CONNECTION_TRUE}) {
            bus->addEventListener(type, this, type.toUtf8(), [this](GlobalEvent &e) { events << e.type(); });
        }
        bus->addEventListener(GlobalEvent::SOCKET_CONNECTION_FALSE, this, "false", [this](GlobalEvent &e) {
            events << e.type();
            // The event comes before the check calls interfaces(), so the count is still one
            // short: with three walks done, the fourth check is the one reporting, and 4 is noted.
            falseAtCheck << (fake ? fake->checks + 1 : -1); // raised before the check walks the list
        });
    }
    void cleanup()
    {
        // The watch goes first, while the simulator and the listeners it talks to still exist.
        watch.reset();
        fake = nullptr;
        // The bus outlives the test functions, so the listeners added in init() are taken off by
        // hand.
        bus->removeAllListeners(this);
        sim.reset();
        AppSettings::current() = AppSettings();
    }

    void theConstructorReportsTheServiceAtOnce()
    {
        makeWatch({}, kNever);
        QCOMPARE(events, QStringList{GlobalEvent::NETWORKDATA_COMPLETE});
        QVERIFY(!data().active);
        // The port from the settings is published under "serverPort" by the constructor, before a
        // check has run.
        QCOMPARE(DynamicConfig::instance()->number("serverPort"), double(sim->commandPort()));
    }

    void withoutTheServiceNoReportAndNoNotices()
    {
        makeWatch({}, 20, false);
        // Neither the change nor the return from the background may start a check when setUp() has
        // failed, so the count is still 0 right after both.
        fake->change();
        bus->dispatchEvent(GlobalEvent::APP_BACKGROUND_FALSE);
        QCOMPARE(fake->checks, 0);
        QVERIFY(events.isEmpty());
        // The delayed check still runs.
        QTRY_VERIFY(fake->checks >= 1);
    }

    void withoutAnActiveInterfaceEveryFourthCheckReportsNoConnection()
    {
        makeWatch({{"WIFI", false, {{"127.0.0.23", "127.255.255.255"}}}}, 10);
        QTRY_VERIFY(falseAtCheck.size() >= 2);
        // The count towards four starts again after a report, which gives 4 and 8. Just the first
        // two are compared, since more may have come in before the wait ended.
        QCOMPARE(falseAtCheck.mid(0, 2), QList<int>({4, 8}));
        QCOMPARE(commandConnections(), 0);
    }

    void theInterfaceWalk_data()
    {
        QTest::addColumn<Checks>("checks");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("broadcast");
        // The IPv6 address is passed over because it has no broadcast address.
        QTest::newRow("an active interface's address with a broadcast")
            << Checks{{{"eth0", true, {{"fe80::1", ""}, {"127.0.0.23", "127.255.255.255"}}}}} << "eth0"
            << true << "127.0.0.23"
            << "127.255.255.255";
        QTest::newRow("the last such address wins") << Checks{{{"a", true, {{"127.0.0.23", "127.0.0.255"}}},
                                                               {"b", true, {{"127.0.0.42", "127.0.0.127"}}}}}
                                                    << "b" << true << "127.0.0.42"
                                                    << "127.0.0.127";
        // An interface called WIFI is taken even when inactive, and then overwrites the name and
        // activity that eth0 had set. Its addresses are not read.
        QTest::newRow("an inactive WIFI after an active interface")
            << Checks{{{"eth0", true, {}}, {"WIFI", false, {{"127.0.0.9", "127.255.255.255"}}}}} << "WIFI"
            << false << ""
            << "";
        QTest::newRow("an inactive interface of another name is not taken")
            << Checks{{{"lo", false, {{"127.0.0.9", "127.255.255.255"}}}}} << "" << false << ""
            << "";
        QTest::newRow("a later check without a match keeps name and activity")
            << Checks{{{"eth0", true, {}}}, {}} << "eth0" << true << ""
            << "";
        // The second check finds WIFI without addresses: the address is cleared, while the
        // broadcast address of the first check stays.
        QTest::newRow("a later check empties the address only")
            << Checks{{wifiWith("127.0.0.23")}, {{"WIFI", true, {}}}} << "WIFI" << true << ""
            << "127.255.255.255";
    }
    void theInterfaceWalk()
    {
        QFETCH(Checks, checks);
        QFETCH(QString, name);
        QFETCH(bool, active);
        QFETCH(QString, address);
        QFETCH(QString, broadcast);
        // Some rows yield an address that will be probed. With the closed port those probes cannot
        // connect, and the record shows the walk alone.
        useClosedPort();
        // The watch starts without interfaces, so that the lists of the row are the first ones
        // walked. Each change() runs its check before it returns, and the record can be read right
        // after the loop.
        makeWatch({}, kNever);
        for (const auto &interfaces : checks) {
            fake->list = interfaces;
            fake->change();
        }
        QCOMPARE(record()->name, name);
        QCOMPARE(record()->active, active);
        QCOMPARE(record()->address, address);
        QCOMPARE(record()->broadcast, broadcast);
    }

    void theScannerIsHostOneOfTheDevicesNetworkAndIsProbedOnce()
    {
        makeWatch({wifiWith("127.0.0.23")}, 10);
        QTRY_COMPARE(events,
                     QStringList({GlobalEvent::NETWORKDATA_COMPLETE, GlobalEvent::SOCKET_CONNECTION_TRUE}));
        // value(0) gives an empty string until the first line has arrived, so the wait can poll an
        // empty list.
        QTRY_COMPARE(sim->record()->commandLines().value(0), "serialno");
        auto *published = qobject_cast<WIFIObj *>(DynamicConfig::instance()->object("wifiConnector"));
        QCOMPARE(published, record());
        QCOMPARE(published->server, "127.0.0.1");
        // Ten times the delay of 10 ms, long enough for a repeated check to show up in the count.
        QTest::qWait(100);
        QCOMPARE(fake->checks, 1);         // once probing, nothing repeats the check by itself
        QCOMPARE(commandConnections(), 2); // the probe and the connection
    }

    void aGivenScannerHostReplacesTheDerivedAddress_data()
    {
        QTest::addColumn<QList<NetworkInterfaceEntry>>("interfaces");
        QTest::addColumn<bool>("probed");
        // The walk takes no address here, as the broadcast is missing, so the probe can come from
        // the given host alone.
        QTest::newRow("an active interface without a broadcast address")
            << QList<NetworkInterfaceEntry>{{"lo", true, {{"127.0.0.5", ""}}}} << true;
        QTest::newRow("still no probe without an active interface")
            << QList<NetworkInterfaceEntry>{{"lo", false, {{"127.0.0.5", ""}}}} << false;
    }
    void aGivenScannerHostReplacesTheDerivedAddress()
    {
        QFETCH(QList<NetworkInterfaceEntry>, interfaces);
        QFETCH(bool, probed);
        AppSettings::current().scannerHost = "127.0.0.1";
        makeWatch(interfaces, kNever);
        fake->change();
        if (probed) {
            QTRY_VERIFY(data().active);
            QCOMPARE(record()->server, "127.0.0.1");
        } else {
            QTest::qWait(100);
            QCOMPARE(commandConnections(), 0);
        }
    }

    void noProbeWithoutAnAddressToDeriveFrom_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("none") << "";
        QTest::newRow("IPv6") << "fe80::1";
        QTest::newRow("not an address") << "127.0.0";
        QTest::newRow("out of range") << "127.0.0.300";
    }
    void noProbeWithoutAnAddressToDeriveFrom()
    {
        QFETCH(QString, address);
        makeWatch({wifiWith(address)}, 10);
        QTRY_VERIFY(fake->checks >= 3); // waits as without an interface
        QCOMPARE(commandConnections(), 0);
        QVERIFY(record()->server.isEmpty());
    }

    void whileConnectedEveryFourthCheckStillReportsNoConnection()
    {
        makeWatch({wifiWith("127.0.0.23")}, kNever);
        fake->change();
        QTRY_VERIFY(data().active);
        // The check that led to the connection is not one of the four. This change is the first,
        // the event below the second, the next change the third, and the second event makes the
        // fourth, which reports.
        fake->change();
        bus->dispatchEvent(GlobalEvent::APP_BACKGROUND_FALSE);
        fake->change();
        QVERIFY(!events.contains(GlobalEvent::SOCKET_CONNECTION_FALSE));
        bus->dispatchEvent(GlobalEvent::APP_BACKGROUND_FALSE);
        QCOMPARE(events.count(GlobalEvent::SOCKET_CONNECTION_FALSE), 1);
        // The report is a notice and does not touch the link: the scanner stays active and its one
        // connection stays open.
        QVERIFY(data().active);
        QCOMPARE(sim->commandConnectionCount(), 1);
    }

    void aFailedProbeReportsNoConnectionAndWaits()
    {
        useClosedPort();
        makeWatch({wifiWith("127.0.0.23")}, 10);
        QTRY_COMPARE(events.count(GlobalEvent::SOCKET_CONNECTION_FALSE), 1);
        QVERIFY(!data().active);
        // After a failed probe the 10 ms delay does not start another check; it takes a network
        // change or APP_BACKGROUND_FALSE to try again.
        QTest::qWait(100);
        QCOMPARE(fake->checks, 1);
        QCOMPARE(events.count(GlobalEvent::SOCKET_CONNECTION_FALSE), 1);
    }

    void afterThePeerClosedANetworkChangeConnectsAgain()
    {
        makeWatch({wifiWith("127.0.0.23")}, kNever);
        fake->change();
        QTRY_COMPARE(sim->record()->commandLines().value(0), "serialno");
        sim->dropConnections();
        // The change has to wait until the loss was noticed, because a check while still connected
        // would not open a new link.
        QTRY_VERIFY(!data().active);
        fake->change();
        QTRY_COMPARE(events.count(GlobalEvent::SOCKET_CONNECTION_TRUE), 2);
        QTRY_COMPARE(sim->record()->commandLines().count("serialno"), 2);
        // One connection is open, although the record has seen both the lost one and its
        // successor.
        QCOMPARE(sim->commandConnectionCount(), 1);
    }

    // The app itself, as a desktop user starts it: it finds the scanner and plays its connect sequence.
    void theAppConnectsToTheScannerOnItsOwn()
    {
        const QString program = QV_BUILD_DIR "/bin/qv";
        // The app may not have been built along with the tests, in which case the test is skipped
        // and does not fail.
        if (!QFile::exists(program))
            QSKIP("this build folder holds only the tests, not the app");
        QProcess app;
        app.setProgram(program);
        // The host and the three ports come from the simulator, so the app talks to it alone.
        app.setArguments({"--scanner-host", "127.0.0.1", "--command-port",
                          QString::number(sim->commandPort()), "--ftp-port", QString::number(sim->ftpPort()),
                          "--http-port", QString::number(sim->httpPort())});
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start();
        QVERIFY(app.waitForStarted());
        // Start-up plus the network check's own delay.
        QTRY_VERIFY_WITH_TIMEOUT(sim->record()->commandLines().size() >= 15, 30000);
        // Later lines may already have followed, so only the first 15 are compared, in their exact
        // order. "userstatus -all" appears twice on purpose of the sequence, before "resolutions"
        // and after "support".
        QCOMPARE(sim->record()->commandLines().mid(0, 15),
                 QStringList({"serialno", "info", "config language", "config unit", "config temperature",
                              "config scan_show_add", "version", "userstatus -all", "resolutions", "support",
                              "userstatus -all", "usersettings -user", "mount", "check", "status"}));
        // Ends the process outright and waits for it, so that it is gone before its QProcess
        // object is destroyed.
        app.kill();
        app.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestNetworkInformation)
#include "tst_NetworkInformation.moc"
