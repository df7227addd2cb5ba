#include "ScannerSimulator.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "dialog/DialogModule.h"
#include "localstore/LocalStore.h"
#include "network/SocketConnection.h"
#include "network/WIFIObj.h"
#include "platform/AppSettings.h"
#include "platform/KeyValueStore.h"
#include "platform/NativeDialogs.h"
#include "support/ClosedPort.h"
#include "support/LocaleFixture.h"
#include "support/SimClient.h"

#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace
{
const QStringList kConnectLines = {
    "serialno",
    "info",
    "config language",
    "config unit",
    "config temperature",
    "config scan_show_add",
    "version",
    "userstatus -all",
    "resolutions",
    "support",
    "userstatus -all",
    "usersettings -user",
    "mount",
    "check",
    "status",
};
const QByteArray kNeutralAnswer = R"(<xml><ret cmd="nothing" err="0" msg="ok"/></xml>)";
// The answer the tests have the link write to mark a point in its stream of lines.
const QString kMark = "mark";

class RecordingDialogs : public NativeDialogs
{
public:
    QStringList toasts; // "text|length"
    QStringList alerts; // "title|buttons"
    int lastAlert = 0;

    void showAlert(int id, const QString &title, const QString &, const QString &,
                   const QStringList &buttons) override
    {
        alerts << title + '|' + buttons.join(',');
        lastAlert = id;
    }
    void showTextInput(int, const QString &, const QString &, const QString &, const QStringList &) override
    {
    }
    void showToast(const QString &text, int length) override
    {
        toasts << text + '|' + QString::number(length);
    }
};

QVariantMap request(const QStringList &orders, const QString &params = QString())
{
    QVariantMap data{{"orderSequnce", orders}};
    // A null text leaves the key out, while "" is empty but not null and is sent along.
    // aRequestWithEmptyParamsKeepsTheKeptText needs that difference.
    if (!params.isNull())
        data.insert("params", params);
    return data;
}
} // namespace

class TestSocketConnection : public QObject
{
    Q_OBJECT

    GlobalEventDispatcher *bus = GlobalEventDispatcher::instance();
    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<WIFIObj> wifi;
    std::unique_ptr<SocketConnection> link;
    RecordingDialogs dialogs;
    std::unique_ptr<DialogModule> dialogModule;
    std::unique_ptr<LocaleFixture> texts;
    QStringList events;
    QList<int> progress;

    // The lines the link wrote, without its marks.
    QStringList lines() const
    {
        QStringList written = sim->record()->commandLines();
        written.removeAll("answer " + kMark);
        return written;
    }
    int commandConnections() const { return sim->record()->connections(SimRecord::Channel::Command); }
    ScannerData &data() { return DynamicConfig::instance()->scannerData(); }

    void connectLink()
    {
        link = std::make_unique<SocketConnection>();
        link->init();
        QTRY_VERIFY(data().active);
    }
    // The link waits for its first answer with nothing else in flight.
    void connectToASilentScanner()
    {
        sim->faults()->silenceReplies({}, -1);
        connectLink();
        QTRY_COMPARE(lines(), QStringList{"serialno"});
    }
    // The link writes an answer at once, beside its player, and the scanner reads one connection's lines
    // in order: once it has read this mark, it has read every line the link wrote before.
    void settle()
    {
        const qsizetype marks = sim->record()->commandLines().count("answer " + kMark);
        data().answer = kMark;
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ANSWER);
        QTRY_COMPARE(sim->record()->commandLines().count("answer " + kMark), marks + 1);
    }
    // With no link to write a mark: the scanner takes connections in the order they come, so once it has
    // taken a probe of ours it has taken any the link opened before, and there was none.
    void settleWithoutALink()
    {
        const int before = commandConnections();
        CommandClient probe;
        QVERIFY(probe.connectTo(sim->commandPort()));
        QTRY_COMPARE(commandConnections(), before + 1);
    }
    // The scanner talks to the link's FTP side in the order connections come: once it has greeted a probe
    // of ours, whatever the link asked of it before has been read.
    void settleFtp()
    {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, sim->ftpPort());
        QTRY_VERIFY(probe.canReadLine());
    }

private Q_SLOTS:
    void initTestCase()
    {
        texts = std::make_unique<LocaleFixture>();
        NativeDialogs::setInstance(&dialogs);
    }
    void init()
    {
        DynamicConfig::instance()->resetForTests();
        texts->publish();
        dialogModule = std::make_unique<DialogModule>();
        dialogModule->init();
        DynamicConfig::instance()->setValue("globalDialog",
                                            QVariant::fromValue<QObject *>(dialogModule.get()));
        dialogs.toasts.clear();
        dialogs.alerts.clear();
        QFile::remove(KeyValueStore::filePath());
        sim = std::make_unique<ScannerSimulator>();
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        AppSettings::current().ftpPort = sim->ftpPort();
        wifi = std::make_unique<WIFIObj>();
        wifi->server = "127.0.0.1";
        DynamicConfig::instance()->setValue("wifiConnector", QVariant::fromValue<QObject *>(wifi.get()));
        DynamicConfig::instance()->setValue("serverPort", sim->commandPort());
        events.clear();
        progress.clear();
        for (const QString &type :
             {GlobalEvent::SOCKET_CONNECTION_TRUE, GlobalEvent::SOCKET_CONNECTION_FALSE})
            bus->addEventListener(type, this, type.toUtf8(), [this](GlobalEvent &e) { events << e.type(); });
        bus->addEventListener(GlobalEvent::SCANNER_UPDATE_PROGRESS, this, "progress", [this](GlobalEvent &e) {
            if (!e.map().contains("time"))
                progress << e.value("progress").toInt();
        });
    }
    void cleanup()
    {
        link.reset();
        dialogModule.reset();
        bus->removeAllListeners(this);
        sim.reset();
    }
    void cleanupTestCase() { NativeDialogs::setInstance(nullptr); }

    // Sixteen orders make seventeen progress values, each being the finished orders times 100 /
    // 16, rounded: 1 gives 6.25 and so 6, 2 give 12.5 and so 13, 16 give 100.
    void connectSequencePlaysOneOrderPerMessage()
    {
        data().socketFirstStart = true;
        connectLink();
        QCOMPARE(events, QStringList{GlobalEvent::SOCKET_CONNECTION_TRUE});
        QVERIFY(!data().socketFirstStart);
        QCOMPARE(data().ftpCommand, "LIST");
        QTRY_COMPARE(lines(), kConnectLines);
        // The last order is the settings folder's listing; its end ends the sequence.
        QTRY_COMPARE(progress,
                     QList<int>({0, 6, 13, 19, 25, 31, 38, 44, 50, 56, 63, 69, 75, 81, 88, 94, 100}));
        // The listing is looked for among the FTP commands because it leaves no command line.
        // Either spelling of the listing command will do.
        QVERIFY(!sim->record()->ftpCommands().filter(QRegularExpression("^(LIST|NLST)")).isEmpty());
        QTRY_VERIFY(data().orderSequence.isEmpty());
    }

    // Replies cut anywhere, down to single bytes, and FTP replies in another server's wording or an
    // FTP server that hangs up: the connect sequence still plays to its end.
    void theConnectSequenceEndsWhateverTheLink_data()
    {
        QTest::addColumn<int>("pieces");
        QTest::addColumn<QString>("fragmented");
        QTest::addColumn<bool>("commonWording");
        QTest::addColumn<QString>("droppedFtpStep");
        QTest::newRow("a reply in 39 pieces") << 39 << "serialno" << false << "";
        QTest::newRow("every reply byte by byte") << 100000 << "" << false << "";
        QTest::newRow("common FTP wording") << 0 << "" << true << "";
        QTest::newRow("FTP dropped at the login") << 0 << "" << false << "USER";
    }
    void theConnectSequenceEndsWhateverTheLink()
    {
        QFETCH(int, pieces);
        QFETCH(QString, fragmented);
        QFETCH(bool, commonWording);
        QFETCH(QString, droppedFtpStep);
        if (commonWording) {
            SimulatorOptions options;
            options.commonFtpWording = true;
            sim = std::make_unique<ScannerSimulator>(options);
            QVERIFY2(sim->start(), qPrintable(sim->errorString()));
            AppSettings::current().ftpPort = sim->ftpPort();
            DynamicConfig::instance()->setValue("serverPort", sim->commandPort());
        }
        if (pieces)
            sim->faults()->fragmentReplies(pieces, fragmented.isEmpty() ? 0 : 10, fragmented,
                                           fragmented.isEmpty() ? -1 : 1);
        if (!droppedFtpStep.isEmpty())
            sim->faults()->failFtpStep(droppedFtpStep, SimFaults::FtpStep::Drop);
        QList<FtpFolderRecord> folders;
        bus->addEventListener(GlobalEvent::FTP_CHANGE_FOLDER, this, "folder",
                              [&folders](GlobalEvent &e) { folders << e.data().value<FtpFolderRecord>(); });
        connectLink();
        QTRY_COMPARE_WITH_TIMEOUT(progress.value(progress.size() - 1), 100, 20000);
        QCOMPARE(lines(), kConnectLines);
        QTRY_COMPARE(folders.size(), 1);
        QCOMPARE(folders.first().ftpReturn, droppedFtpStep.isEmpty() ? QString("226") : QString("450"));
        settleFtp();
        QCOMPARE(sim->record()->ftpCommands().filter(QRegularExpression("^LIST")).size(),
                 droppedFtpStep.isEmpty() ? 1 : 0);
        QCOMPARE(folders.size(), 1);
    }

    void anyCompleteMessageReleasesExactlyOneOrder_data()
    {
        QTest::addColumn<QList<QByteArray>>("arrivals");
        QTest::newRow("an answer") << QList<QByteArray>{kNeutralAnswer};
        QTest::newRow("an unasked event")
            << QList<QByteArray>{"<xml><event><scan>available</scan></event></xml>"};
        QTest::newRow("a message that does not parse") << QList<QByteArray>{"<xml><ret cmd=</xml>"};
        QTest::newRow("a message in three pieces")
            << QList<QByteArray>{"<xml><ret cmd=\"noth", "ing\" err=\"0\" msg=", "\"ok\"/></xml>"};
    }
    void anyCompleteMessageReleasesExactlyOneOrder()
    {
        QFETCH(QList<QByteArray>, arrivals);
        connectToASilentScanner();
        for (int round = 1; round <= 2; ++round) {
            for (const QByteArray &piece : arrivals) {
                sim->sendRaw(piece);
                QTest::qWait(30);
            }
            QTRY_COMPARE(lines(), kConnectLines.mid(0, 1 + round));
            settle();
            QCOMPARE(lines(), kConnectLines.mid(0, 1 + round));
        }
    }

    // Messages joined in one arrival are each handled as if alone: each releases one order.
    void eachMessageOfAnArrivalReleasesOneOrder()
    {
        connectToASilentScanner();
        sim->sendRaw(kNeutralAnswer + "\r\n" + kNeutralAnswer +
                     "<xml><event><scan>available</scan></event></xml>");
        QTRY_COMPARE(lines(), kConnectLines.mid(0, 4));
        settle();
        QCOMPARE(lines(), kConnectLines.mid(0, 4));
        QCOMPARE(data().event, "available");
    }

    // A scanner whose network stack joins writes: a message box that comes with a reply of the connect
    // sequence is shown and answered, and the sequence still ends.
    void aMessageBoxJoinedWithAReplyIsShownAndAnswered_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("with the status reply") << "status";
        QTest::newRow("with a user status reply") << "userstatus";
    }
    void aMessageBoxJoinedWithAReplyIsShownAndAnswered()
    {
        QFETCH(QString, reply);
        sim->faults()->coalesceReplies(reply, 1, "messagebox Error retry,abort 317 Mirror dusty");
        connectLink();
        QTRY_COMPARE(dialogs.alerts, QStringList{"Error code: 317|retry,abort,send report"});
        QTRY_COMPARE(progress.value(progress.size() - 1), 100);
        QVERIFY(sim->model()->hasMessageBox());
        Q_EMIT dialogs.dialogClosed(dialogs.lastAlert, 2, QString()); // "abort"
        QTRY_VERIFY(lines().contains("answer abort"));
        QTRY_VERIFY(!sim->model()->hasMessageBox());
    }

    // Both a point and the labels that come in one arrival reach the bubble view, in order.
    void aPointJoinedWithTheLabelsRaisesBoth()
    {
        sim->model()->addLabel("/Scans", "Scan_001", "Door", 90, 45, "90.00", "45.00");
        connectLink();
        QTRY_VERIFY(data().orderSequence.isEmpty());
        QStringList raised;
        for (const QString &type : {GlobalEvent::SCANNER_UPDATE_POINT, GlobalEvent::SCANNER_UPDATE_LABEL})
            bus->addEventListener(type, this, "qvs" + type.toUtf8(), [&raised](GlobalEvent &e) {
                const QvsRecord qvs = e.data().value<QvsRecord>();
                raised << e.type() + (qvs.labels.isEmpty() ? QString() : ":" + qvs.labels.first().name);
            });
        sim->faults()->coalesceReplies("qvs", 1, R"(reply qvs -path "/Scans" -file "Scan_001" -labels)");
        bus->dispatchEvent(
            GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE,
            request({"checkQVS"}, R"(-path "/Scans" -file "Scan_001"-point -azi "10.00" -ele "80.00")"));
        QTRY_COMPARE(raised, QStringList({GlobalEvent::SCANNER_UPDATE_POINT,
                                          GlobalEvent::SCANNER_UPDATE_LABEL + ":Door"}));
    }

    // The answer to "config temperature" that comes early, joined with that to "config unit", is kept
    // although the scanner then never answers the line itself.
    void twoRepliesInOneArrivalFillBothRecords()
    {
        sim->faults()->coalesceReplies("config unit", 1, "reply config temperature");
        sim->faults()->silenceReplies("config temperature");
        connectLink();
        QTRY_COMPARE(progress.value(progress.size() - 1), 100);
        QCOMPARE(data().units.currentUnitID, "meter");
        QCOMPARE(data().temperature.currentTemperatureID, "c");
    }

    // The user settings asked for after a scan are kept when they come joined with the last progress
    // reply, so the next scan line names the next file and position.
    void userSettingsJoinedWithTheLastProgressReplyAreKept()
    {
        ScanProgressTimer::defaultIntervalMs = 20;
        sim->model()->setScanDurationMs(300);
        connectLink();
        ScanProgressTimer::defaultIntervalMs = ScanProgressTimer::kIntervalMs; // read once, by the link
        QTRY_VERIFY(data().orderSequence.isEmpty());
        const QString file = data().usersettings.file;
        sim->faults()->coalesceReplies("prg", -1, "reply usersettings -user");
        sim->faults()->silenceReplies("usersettings", -1);
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, request({"startScan"}));
        QTRY_COMPARE_WITH_TIMEOUT(data().event, "fin", 5000);
        QTRY_COMPARE(data().usersettings.file, sim->model()->userSettings().value("file"));
        QVERIFY(data().usersettings.file != file);
    }

    void badInputReleasesNothingAndBreaksNothing_data()
    {
        QTest::addColumn<QByteArray>("arrival");
        QTest::newRow("garbage") << QByteArray("\x01\xff garbage \r\n");
        QTest::newRow("a start that never ends") << QByteArray("<xml><ret cmd=\"info\">");
        QTest::newRow("10 MiB without an end") << "<xml><ret>" + QByteArray(10 * 1024 * 1024, 'a');
    }
    void badInputReleasesNothingAndBreaksNothing()
    {
        QFETCH(QByteArray, arrival);
        connectToASilentScanner();
        sim->sendRaw(arrival);
        // The next whole message is understood again, and it alone releases an order: what came before it
        // released none.
        sim->sendRaw(kNeutralAnswer);
        QTRY_COMPARE(lines(), kConnectLines.mid(0, 2));
        settle();
        QCOMPARE(lines(), kConnectLines.mid(0, 2));
    }

    void aRequestReplacesTheSequenceInFlight()
    {
        connectToASilentScanner();
        progress.clear();
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, request({"getStatus", "getVersion"}));
        QTRY_COMPARE(lines(), QStringList({"serialno", "status"}));
        QCOMPARE(progress, QList<int>{0});
        // The answer still due to "serialno" releases the new sequence's second order.
        sim->sendRaw(kNeutralAnswer);
        QTRY_COMPARE(lines(), QStringList({"serialno", "status", "version"}));
        sim->sendRaw(kNeutralAnswer);
        QTRY_COMPARE(progress, QList<int>({0, 50, 100}));
        // A stray answer releases nothing; the message box behind it shows that the link has read it.
        sim->sendRaw(kNeutralAnswer);
        sim->raiseMessageBox({});
        QTRY_COMPARE(dialogs.alerts.size(), 1);
        settle();
        QCOMPARE(lines().size(), 3);
    }

    void scanSequencesReportNoProgress()
    {
        connectToASilentScanner();
        progress.clear();
        data().usersettings.resolution = "4";
        data().usersettings.quality = "2";
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, request({"startScan"}));
        QTRY_COMPARE(lines().size(), 2);
        QVERIFY(lines().last().startsWith("scan -file  -resolution 4 -quality 2 -preview "));
        sim->sendRaw(kNeutralAnswer);
        QTRY_VERIFY(data().orderSequence.isEmpty()); // released: a progress report would have come with it
        QVERIFY(progress.isEmpty());
    }

    // The first "checkQVS" takes the params and clears them. The second one, released by the
    // answer, is written with nothing behind the blank.
    void paramsAreUsedByOneLineOnly()
    {
        connectToASilentScanner();
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE,
                           request({"checkQVS", "checkQVS"}, R"(-path "P" -file "F")"));
        QTRY_COMPARE(lines().last(), R"(qvs -path "P" -file "F")");
        sim->sendRaw(kNeutralAnswer);
        QTRY_COMPARE(lines().last(), "qvs ");
        QVERIFY(data().params.isEmpty());
    }

    // Empty params in a request do not overwrite the text already kept, so "-kept" ends up in the
    // line. A request has to bring real text to replace it.
    void aRequestWithEmptyParamsKeepsTheKeptText()
    {
        connectToASilentScanner();
        data().params = "-kept";
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, request({"checkQVS"}, ""));
        QTRY_COMPARE(lines().last(), "qvs -kept");
    }

    // An order without a command line writes nothing but still takes its turn: the params are gone
    // right after the dispatch, and the next message releases "checkQVS", which finds none left.
    void anUnknownOrderClearsParamsAndWaits()
    {
        connectToASilentScanner();
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE,
                           request({"noSuchOrder", "checkQVS"}, "-lost"));
        QVERIFY(data().params.isEmpty());
        sim->sendRaw(kNeutralAnswer);
        QTRY_COMPARE(lines().last(), "qvs ");
    }

    // An answer is written at once beside the sequence and does not move it on. "info" follows
    // only when a message arrives from the scanner.
    void answersGoOutsideThePlayer()
    {
        connectToASilentScanner();
        data().answer = 3;
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ANSWER);
        QTRY_COMPARE(lines(), QStringList({"serialno", "answer 3"}));
        // The order in flight still waits for its own release.
        sim->sendRaw(kNeutralAnswer);
        QTRY_COMPARE(lines(), QStringList({"serialno", "answer 3", "info"}));
    }

    void requestsWhileNotConnectedAreIgnored()
    {
        link = std::make_unique<SocketConnection>();
        link->init();
        // The event loop has not run since init(), so the connection cannot be up yet. The request
        // must be dropped whole, without leaving "-x" behind for a later order.
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, request({"getStatus"}, "-x"));
        QCOMPARE(data().params, QString());
        QTRY_VERIFY(data().active);
        // The scanner is not silenced here and the sequence runs on, so only the first line is
        // compared. value(0) gives an empty text as long as there is none.
        QTRY_COMPARE(lines().value(0), "serialno");
    }

    void thePeersCloseIsReported()
    {
        connectToASilentScanner();
        sim->dropConnections();
        QTRY_COMPARE(
            events, QStringList({GlobalEvent::SOCKET_CONNECTION_TRUE, GlobalEvent::SOCKET_CONNECTION_FALSE}));
        QVERIFY(!data().active);
        QCOMPARE(dialogs.toasts, QStringList{"Connection lost|9"});
        // Later requests and answers go nowhere and break nothing.
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, request({"getStatus"}));
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ANSWER);
        settleWithoutALink();
        QCOMPARE(lines(), QStringList{"serialno"});
    }

    // Nothing on the command connection for the silence time while a written order waits: the link
    // gives the connection up as lost. Slow pieces of an answer, an idle link and an FTP request that
    // takes long keep it.
    void silenceWhileAnOrderWaitsLosesTheConnection_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("lost");
        QTest::newRow("no answer at all") << "silence" << true;
        QTest::newRow("no answer to the version line") << "silence version" << true;
        QTest::newRow("an answer in slow pieces") << "fragment" << false;
        QTest::newRow("idle after the connect sequence") << "" << false;
        QTest::newRow("a listing that takes long") << "slow listing" << false;
    }
    void silenceWhileAnOrderWaitsLosesTheConnection()
    {
        QFETCH(QString, fault);
        QFETCH(bool, lost);
        SocketConnection::setSilenceTimeout(400);
        if (fault == "silence")
            sim->faults()->silenceReplies({}, -1);
        else if (fault == "silence version")
            sim->faults()->silenceReplies("version");
        else if (fault == "fragment")
            sim->faults()->fragmentReplies(6, 150, "info");
        else if (fault == "slow listing")
            sim->faults()->failFtpStep("LIST", SimFaults::FtpStep::Silence);
        connectLink();
        SocketConnection::setSilenceTimeout(SocketConnection::kSilenceTimeoutMs);
        if (lost) {
            QTRY_COMPARE(events, QStringList({GlobalEvent::SOCKET_CONNECTION_TRUE,
                                              GlobalEvent::SOCKET_CONNECTION_FALSE}));
            QVERIFY(!data().active);
            QCOMPARE(dialogs.toasts, QStringList{"Connection lost|9"});
            QTRY_COMPARE(sim->commandConnectionCount(), 0);
            return;
        }
        QTRY_VERIFY(lines().contains(fault == "slow listing" ? "status" : "userstatus -all"));
        QTest::qWait(1200);
        QCOMPARE(events, QStringList{GlobalEvent::SOCKET_CONNECTION_TRUE});
        QVERIFY(data().active);
        QCOMPARE(sim->commandConnectionCount(), 1);
    }

    // A scan line written after the progress report tore the link down reaches no timer.
    void aScanOrderAfterATeardownIsSafe()
    {
        connectToASilentScanner();
        data().subscan = SubscanRecord{"10.00", "20.00", "30.00", "40.00", {}};
        bus->addEventListener(GlobalEvent::SCANNER_UPDATE_PROGRESS, this, "teardown",
                              [this](GlobalEvent &) { link->removeSocketConnection(); });
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, request({"startScanArea"}));
        settleWithoutALink();
        QVERIFY(!lines().last().startsWith("scan"));
    }

    void theAppsOwnTeardownRaisesNothing()
    {
        connectToASilentScanner();
        link->removeSocketConnection();
        QTRY_COMPARE(sim->commandConnectionCount(), 0);
        settleWithoutALink();
        QCOMPARE(events, QStringList{GlobalEvent::SOCKET_CONNECTION_TRUE});
        QVERIFY(data().active); // teardown leaves the model alone
        QVERIFY(dialogs.toasts.isEmpty());
        // Torn down, the object ignores the bus and can be torn down again.
        bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, request({"getStatus"}));
        link->removeSocketConnection();
        link.reset();
        settleWithoutALink();
        QCOMPARE(lines(), QStringList{"serialno"});
    }

    void eachConnectionResetsItsRequestFieldsAndReadsTheSubScan_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("subScan");
        QTest::newRow("nothing stored: h, and stored") << ""
                                                       << "h";
        QTest::newRow("stored") << "m"
                                << "m";
    }
    void eachConnectionResetsItsRequestFieldsAndReadsTheSubScan()
    {
        QFETCH(QString, stored);
        QFETCH(QString, subScan);
        // Saved after init() has removed the store file and before the link is made, since the
        // link reads the value in its own init().
        if (!stored.isEmpty())
            LocalStore().saveLocalStoreData("subScan", stored);
        data().messagebox = MessageboxRecord{"Error", "old", "7", {}, {}, {}, true};
        data().ftpCommand = "RETR";
        data().ftpCommandParams = "/old";
        data().currentDrive = "usb1";
        data().process = "download";
        data().ftpFolder.ftpReturn = "226";
        data().serialno.device = "kept";
        link = std::make_unique<SocketConnection>();
        link->init();
        // Checked without running the event loop in between, so the fields must be cleared by
        // init() itself and not by the later connect.
        QVERIFY(data().messagebox && !data().messagebox->active && data().messagebox->msg.isEmpty());
        QVERIFY(data().ftpCommand.isEmpty() && data().ftpCommandParams.isEmpty());
        QVERIFY(data().currentDrive.isEmpty() && data().process.isEmpty());
        QVERIFY(data().ftpFolder.ftpReturn.isEmpty());
        QCOMPARE(data().serialno.device, "kept"); // identity stays until the replies replace it
        QCOMPARE(data().localStore.subScan, subScan);
        QCOMPARE(LocalStore().getLocalStoreData("subScan"), subScan);
    }

    void aRefusedConnectIsSilent_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("port"); // 0: a port that was just closed
        QTest::newRow("refused") << "127.0.0.1" << 0;
        QTest::newRow("no server address") << "" << 6100;
        QTest::newRow("no usable port") << "127.0.0.1" << 70000;
    }
    void aRefusedConnectIsSilent()
    {
        QFETCH(QString, server);
        QFETCH(int, port);
        if (port == 0)
            port = closedPort();
        DynamicConfig::instance()->setValue("serverPort", port);
        wifi->server = server;
        link = std::make_unique<SocketConnection>();
        link->init();
        data().active = true; // the failure comes later, from the event loop
        QTRY_VERIFY(!data().active);
        settleWithoutALink();
        QVERIFY(events.isEmpty());
        QVERIFY(dialogs.toasts.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSocketConnection)
#include "tst_SocketConnection.moc"
