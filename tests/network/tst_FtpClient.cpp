/*
 * Starts FTP requests against servers run by the tests and compares what the client reports on the
 * event bus, what it sends over the wire and what it leaves on disk. A test puts the request into
 * the shared ScannerData, starts it and lets the event loop run inside the QTRY_ macros until an
 * event arrives. The listeners from init() note the state during the event, because the client
 * clears the request fields once the event has run. The simulator records the received commands
 * and can fail chosen paths or steps, while a hand-written server and an external one cover
 * dialogues of another kind.
 */
#include "ScannerSimulator.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "network/DownloadPath.h"
#include "network/FtpClient.h"
#include "support/FtpEntryNames.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace
{
// The marker for a file that can't be opened keeps it apart from an empty one. A check that
// expects an empty QByteArray therefore fails when the file was never created.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A control server that names a far-away host in its "227" reply, says "226" before the data comes,
// and sends the listing in two halves split inside a line.
class AwkwardFtpServer : public QObject
{
public:
    // `data` listens from the start and is shared by all PASV replies, so one server object serves
    // one listing at a time.
    QTcpServer control, data;
    QByteArray listing;
    // Address the data connection came from, noted when LIST arrives. It stays empty if the client
    // never got that far.
    QString dataPeer;

    bool start()
    {
        // Connected before listen(), so the first client can't slip past. Both servers take a free
        // port from the system, and the test reads the control port afterwards.
        connect(&control, &QTcpServer::newConnection, this,
                [this] { take(control.nextPendingConnection()); });
        return control.listen(QHostAddress::LocalHost) && data.listen(QHostAddress::LocalHost);
    }

private:
    // Answers the few commands that a listing needs. TYPE and RETR get no reply here, so a
    // download from this server would never get going.
    void take(QTcpSocket *socket)
    {
        socket->write("220 hello\r\n");
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // One readyRead may bring several commands or half of one. The loop takes the complete
            // lines and leaves a partial one in the socket's buffer for the next arrival.
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine().trimmed();
                if (line.startsWith("USER"))
                    socket->write("331 password\r\n");
                else if (line.startsWith("PASS"))
                    socket->write("230 in\r\n");
                else if (line.startsWith("PASV"))
                    socket->write(QString("227 passive (203,0,113,9,%1,%2)\r\n")
                                      .arg(data.serverPort() >> 8)
                                      .arg(data.serverPort() & 0xff)
                                      .toLatin1());
                else if (line.startsWith("LIST"))
                    sendListing(socket);
            }
        });
    }

    // Needs the client's data connection to be pending by the time LIST arrives. Without one the
    // command stays unanswered.
    void sendListing(QTcpSocket *controlSocket)
    {
        QTcpSocket *out = data.nextPendingConnection();
        if (!out)
            return;
        dataPeer = out->peerAddress().toString();
        // Both replies leave before the first byte of data, so a client that ended the request at
        // "226" would report an empty listing.
        controlSocket->write("150 here it comes\r\n226 done\r\n");
        const qsizetype half = listing.size() / 2;
        // The pauses make the halves arrive separately. With the 164 bytes of the mixed listing
        // used below, the cut falls at byte 82, two bytes into the line of Scan_002. `out` is the
        // context of both timers, so they lapse if the socket is destroyed first.
        QTimer::singleShot(30, out, [out, this, half] {
            out->write(listing.left(half));
            out->flush();
        });
        QTimer::singleShot(80, out, [out, this, half] {
            out->write(listing.mid(half));
            // disconnectFromHost() still sends what is waiting to be written, then closes. That
            // close is the end mark of the listing.
            out->disconnectFromHost();
        });
    }
};
} // namespace

// Each test function, and each row of a data-driven one, gets a new client and a new simulator
// from init(). The bus and the ScannerData are shared by the whole process and have to be put back
// by hand.
class TestFtpClient : public QObject
{
    Q_OBJECT

    GlobalEventDispatcher *bus = GlobalEventDispatcher::instance();
    // Declared before the client, so that the client is also destroyed first when the members go.
    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<FtpClient> ftp;
    QList<FtpFolderRecord> folders;    // each "ftpChangeFolder" as it came
    QStringList downloads;             // `ftpReturn` during each "scannerDownloadScanComplete"
    QList<bool> missingAtEvents;       // `fileMissing` beside it
    QList<qint64> sizesAtCompletion;   // the local file's size when the event ran
    QStringList requestFieldsAtEvents; // process/ftpCommand seen during the events

    ScannerData &data() { return DynamicConfig::instance()->scannerData(); }
    QStringList ftpLines() const { return sim->record()->ftpCommands(); }

    // Stages a listing the way the program does, through the shared fields, and returns before any
    // reply has come. `process` is left alone on purpose: startListing() fills in "getDirList"
    // itself, which listingPerDrive() checks.
    void list(const QString &drive, const QString &folder)
    {
        data().currentDrive = drive;
        data().ftpCommand = "LIST";
        data().ftpCommandParams = folder;
        ftp->startListing();
    }
    // Stages a download. Unlike list() it has to set `process`, and `local` is a bare file name
    // that DownloadPath::localFile() turns into a path.
    void download(const QString &drive, const QString &remote, const QString &local)
    {
        data().currentDrive = drive;
        data().ftpCommand = "RETR";
        data().ftpCommandParams = remote;
        data().process = "download";
        data().filename = local;
        ftp->startDownload();
    }

private Q_SLOTS:
    void init()
    {
        // Clears what the previous test left in the shared configuration, before the new client
        // can see it.
        DynamicConfig::instance()->resetForTests();
        sim = std::make_unique<ScannerSimulator>();
        // The simulator has to be running before setServer(), because its port is known only then.
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        ftp = std::make_unique<FtpClient>();
        ftp->setServer("127.0.0.1", sim->ftpPort());
        folders.clear();
        downloads.clear();
        missingAtEvents.clear();
        sizesAtCompletion.clear();
        requestFieldsAtEvents.clear();
        // Takes the record out of the event rather than from ScannerData, so `folders` keeps the
        // reply code that is gone from the shared data after the event.
        bus->addEventListener(GlobalEvent::FTP_CHANGE_FOLDER, this, "folder", [this](GlobalEvent &e) {
            folders << e.data().value<FtpFolderRecord>();
            requestFieldsAtEvents << data().process + "|" + data().ftpCommand;
        });
        // This listener reads the shared data, so it must do so while the event runs: `ftpReturn`
        // and `fileMissing` are reset right after it. The file size taken here shows whether the
        // file was complete at that moment and not just by the time of a later check.
        bus->addEventListener(
            GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE, this, "download", [this](GlobalEvent &) {
                downloads << data().ftpFolder.ftpReturn;
                missingAtEvents << data().ftpFolder.fileMissing;
                sizesAtCompletion << QFileInfo(DownloadPath::localFile(data().filename)).size();
                requestFieldsAtEvents << data().process + "|" + data().ftpCommand;
            });
    }
    // The client goes first, so it no longer exists when the simulator shuts its connections.
    // Removing the listeners also covers those a test added itself, whose lambdas may refer to
    // locals of a test function that has returned.
    void cleanup()
    {
        ftp.reset();
        bus->removeAllListeners(this);
        sim.reset();
    }

    // The drive decides the login name: "intern" logs in as scans, "usb1" as p1. One name may
    // count twice, as Site_A is both a folder and a project under /Projects, while Archive is a
    // folder alone. The order of the names is part of the comparison.
    void listingPerDrive_data()
    {
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("scans");
        QTest::addColumn<QStringList>("projects");
        QTest::newRow("intern root") << "intern"
                                     << ""
                                     << "USER scans" << QStringList{"Many", "Projects", "Scans", "report"}
                                     << QStringList{"Scan_100"} << QStringList();
        QTest::newRow("intern projects") << "intern"
                                         << "/Projects"
                                         << "USER scans" << QStringList{"Archive", "Site_A", "Site_B"}
                                         << QStringList() << QStringList{"Site_A", "Site_B"};
        QTest::newRow("usb1 export") << "usb1"
                                     << "/Export"
                                     << "USER p1" << QStringList() << QStringList{"Scan_010"}
                                     << QStringList{"Office"};
    }

    void listingPerDrive()
    {
        QFETCH(QString, drive);
        QFETCH(QString, folder);
        QFETCH(QString, user);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, scans);
        QFETCH(QStringList, projects);
        QSignalSpy ended(ftp.get(), &FtpClient::requestEnded);
        // A value to recognise later: listing the root must clear the selected folder, listing any
        // other folder must leave it as it was.
        data().ftpFolder.selectedFolder = "before";
        list(drive, folder);
        // `this->` is needed because QFETCH declares a local `folders` with the expected names.
        QTRY_COMPARE(this->folders.size(), 1);
        const FtpFolderRecord &got = this->folders.first();
        QCOMPARE(got.ftpReturn, QString("226"));
        QCOMPARE(entryNames(got.currentFolder), folders);
        QCOMPARE(entryNames(got.currentFiles), scans);
        QCOMPARE(entryNames(got.currentProjectFiles), projects);
        QCOMPARE(got.selectedFolder, folder.isEmpty() ? QString() : QString("before"));
        QCOMPARE(data().rootFtpFolder, folder.isEmpty());
        QCOMPARE(requestFieldsAtEvents, QStringList{"getDirList|LIST"});
        // PASV is recorded with a trailing blank, and listing the root sends "LIST " with an empty
        // parameter. The comparison covers the whole dialogue, so one extra command fails it.
        QCOMPARE(ftpLines(), (QStringList{user, "PASS", "PASV ", "LIST " + folder}));
        QCOMPARE(ended.size(), 1);
        // The request is over once the event has run.
        QCOMPARE(data().ftpFolder.ftpReturn, QString());
        QCOMPARE(data().process + data().ftpCommand + data().ftpCommandParams, QString());
        // The request fields are emptied, but the entries stay in the shared data for later
        // readers.
        QCOMPARE(entryNames(data().ftpFolder.currentFiles), scans);
    }

    // Two folders on one drive share a login and need just PASV and LIST for the second. The
    // change to "usb1" opens a second connection with a login of its own, hence two connections
    // for three listings.
    void theSameDriveStaysLoggedInAnotherLogsInAgain()
    {
        list("intern", "/Projects");
        QTRY_COMPARE(folders.size(), 1);
        list("intern", "/Scans");
        QTRY_COMPARE(folders.size(), 2);
        QCOMPARE(entryNames(folders.last().currentFiles), QStringList{"Scan_001"});
        list("usb1", "");
        QTRY_COMPARE(folders.size(), 3);
        QCOMPARE(entryNames(folders.last().currentFolder), QStringList{"Export"});
        QCOMPARE(ftpLines(), (QStringList{"USER scans", "PASS", "PASV ", "LIST /Projects", "PASV ",
                                          "LIST /Scans", "USER p1", "PASS", "PASV ", "LIST "}));
        QCOMPARE(sim->record()->connections(SimRecord::Channel::Ftp), 2);
        QCOMPARE(data().oldDrive, QString("usb1"));
    }

    // A listener that asks for the next folder while the listing event runs keeps its request.
    void aRequestStagedDuringTheEventIsKept()
    {
        bool asked = false;
        bus->addEventListener(GlobalEvent::FTP_CHANGE_FOLDER, this, "next", [this, &asked](GlobalEvent &) {
            // std::exchange() returns the old value, so the first event passes and asks for
            // /Scans, and the second one returns here. Without this guard every listing would ask
            // for another.
            if (std::exchange(asked, true))
                return;
            list("intern", "/Scans");
        });
        list("intern", "/Projects");
        QTRY_COMPARE(folders.size(), 2);
        QCOMPARE(entryNames(folders.last().currentFiles), QStringList{"Scan_001"});
        // The first three commands, USER, PASS and PASV, are skipped. The staged request then
        // follows on the same login.
        QCOMPARE(ftpLines().mid(3), (QStringList{"LIST /Projects", "PASV ", "LIST /Scans"}));
        QCOMPARE(data().ftpCommand, QString());
    }

    void notAvailableListingComesBackEmpty()
    {
        sim->faults()->failFtpPath("/Projects", 450);
        // Puts an entry into the shared record beforehand, so that the empty lists below show a
        // clearing and not merely an untouched record.
        data().ftpFolder.currentFiles = {FtpEntry{}};
        list("intern", "/Projects");
        QTRY_COMPARE(folders.size(), 1);
        QCOMPARE(folders.first().ftpReturn, QString("450"));
        QVERIFY(folders.first().currentFolder.isEmpty());
        QVERIFY(folders.first().currentFiles.isEmpty());
    }

    // In contrast to "450", a "550" to LIST neither raises an event nor emits requestEnded, and
    // the request stays staged.
    void unavailableListingEndsNothing()
    {
        QSignalSpy ended(ftp.get(), &FtpClient::requestEnded);
        sim->faults()->failFtpPath("/Projects", 550);
        list("intern", "/Projects");
        QTRY_VERIFY(ftpLines().contains("LIST /Projects"));
        // There is no signal to wait for when nothing should happen, so the test first sees LIST
        // arrive and then gives a wrong event some time to show up.
        QTest::qWait(100);
        QVERIFY(folders.isEmpty());
        QCOMPARE(ended.size(), 0);
        QCOMPARE(data().ftpCommand, QString("LIST"));
    }

    // A fault of 0 means none, and a cut of -1 leaves the transfer whole. The qint64 casts are
    // required, since QtTest rejects a value whose type differs from that of its column.
    void downloadOutcomes_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<int>("fault");
        QTest::addColumn<qint64>("cutAfter");
        QTest::addColumn<QString>("result");
        QTest::newRow("whole file") << "/report/S7350-0421.report" << 0 << qint64(-1) << "226";
        QTest::newRow("missing file") << "/report/nothing.report" << 0 << qint64(-1) << "550";
        QTest::newRow("refused") << "/report/S7350-0421.report" << 550 << qint64(-1) << "550";
        QTest::newRow("not available now") << "/report/S7350-0421.report" << 450 << qint64(-1) << "450";
        QTest::newRow("data cut mid-transfer")
            << "/Projects/Site_A/.temp/Scan_001.pano360rf.preview.png" << 0 << qint64(1000) << "426";
    }

    void downloadOutcomes()
    {
        QFETCH(QString, remote);
        QFETCH(int, fault);
        QFETCH(qint64, cutAfter);
        QFETCH(QString, result);
        if (fault)
            sim->faults()->failFtpPath(remote, fault);
        if (cutAfter >= 0)
            sim->faults()->cutTransfers(cutAfter, remote);
        const QString local = DownloadPath::localFile("result.bin");
        QDir().mkpath(DownloadPath::folder());
        // Old content under the same name shows that a download replaces the file. A failed one
        // must leave it empty, not keep the earlier text or part of the new one: the row cut after
        // 1000 bytes expects 0 bytes on disk.
        QFile stale(local);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("stale content from an earlier run");
        stale.close();

        QSignalSpy ended(ftp.get(), &FtpClient::requestEnded);
        download("intern", remote, "result.bin");
        QTRY_COMPARE(downloads.size(), 1);
        QCOMPARE(downloads.first(), result);
        // Only the server's own "550" says that it has no such file.
        QCOMPARE(missingAtEvents, QList<bool>{result == "550"});
        // The flag holds during the event alone, even in the rows where it was true there.
        QVERIFY(!data().ftpFolder.fileMissing);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(requestFieldsAtEvents, QStringList{"download|RETR"});
        QCOMPARE(data().ftpFolder.ftpReturn, QString());
        QCOMPARE(ftpLines().mid(0, 5),
                 (QStringList{"USER scans", "PASS", "TYPE I", "PASV ", "RETR " + remote}));
        const QByteArray expected =
            result == "226" ? fileBytes(sim->drivePath("intern") + remote) : QByteArray();
        QCOMPARE(fileBytes(local), expected);
        QCOMPARE(sizesAtCompletion.first(), qint64(expected.size())); // whole and closed when the event ran
    }

    void aPreviewPictureArrivesWhole()
    {
        const QString remote = "/Projects/Site_A/.temp/Scan_001.pano360rf.preview.png";
        const QString source = sim->drivePath("intern") + remote;
        QVERIFY2(QFileInfo::exists(source), qPrintable(source));
        // Fetches a binary file and compares it byte for byte, which would expose any conversion
        // of line ends on the way.
        download("intern", remote, "temp.png");
        QTRY_COMPARE(downloads.size(), 1);
        QCOMPARE(downloads.first(), QString("226"));
        QCOMPARE(fileBytes(DownloadPath::localFile("temp.png")), fileBytes(source));
        // The next request on the same drive starts at the passive address.
        list("intern", "/Scans");
        QTRY_COMPARE(folders.size(), 1);
        // The five commands of the download are skipped. The listing needs neither a new login nor
        // another TYPE.
        QCOMPARE(ftpLines().mid(5), (QStringList{"PASV ", "LIST /Scans"}));
    }

    // A line end closes an FTP command, so "/Scans\nDELE ..." would reach the server as two
    // commands.
    void pathsWithControlCharactersAreRefused_data()
    {
        QTest::addColumn<bool>("isDownload");
        QTest::addColumn<QString>("path");
        QTest::newRow("listing, LF") << false << "/Scans\nDELE /Scans/Scan_001.qvs";
        QTest::newRow("listing, CR") << false << "/Scans\rRMD /Scans";
        QTest::newRow("download, CR LF") << true << "/a.qvs\r\nDELE /Scans/Scan_001.qvs";
        // The length is given because the text would otherwise end at the NUL: 6 characters, the
        // NUL and 10 more make 17.
        QTest::newRow("listing, NUL") << false << QString::fromUtf8("/Scans\0RMD /Scans", 17);
        QTest::newRow("download, other control character") << true
                                                           << "/Scans/a\x07"
                                                              "b.qvs";
    }

    void pathsWithControlCharactersAreRefused()
    {
        QFETCH(bool, isDownload);
        QFETCH(QString, path);
        QSignalSpy ended(ftp.get(), &FtpClient::requestEnded);
        if (isDownload)
            download("intern", path, "refused.bin");
        else
            list("intern", path);
        // The refusal still ends the request like any other, so callers aren't left waiting: a
        // download reports "550", a listing "450".
        QTRY_COMPARE(ended.size(), 1);
        if (isDownload) {
            QCOMPARE(downloads, QStringList{"550"});
        } else {
            QCOMPARE(folders.size(), 1);
            QCOMPARE(folders.first().ftpReturn, QString("450"));
        }
        // The login may appear in the record, but no command that carries a path, nor the second
        // half of one.
        for (const QString &line : ftpLines()) {
            QVERIFY2(!line.startsWith("LIST") && !line.startsWith("RETR") && !line.startsWith("DELE") &&
                         !line.startsWith("RMD"),
                     qPrintable(line));
        }
    }

    // The separators in the local name become "_" and the dots stay, so "../../S1.report" is
    // stored as ".._.._S1.report" directly in the download folder.
    void aSerialNumberWithSeparatorsIsDownloadedInsideTheFolder()
    {
        download("intern", "/report/S7350-0421.report", "../../S1.report");
        QTRY_COMPARE(downloads.size(), 1);
        QCOMPARE(downloads.first(), QString("226"));
        QVERIFY(QFileInfo::exists(DownloadPath::folder() + "/.._.._S1.report"));
    }

    void dataGoesToTheControlPeerAndIsDrainedBeforeTheEvent()
    {
        AwkwardFtpServer server;
        QVERIFY(server.start());
        server.listing = "drwxr-xr-x 2 u g 0 Jan 1 2026 Site\r\n"
                         "-rw-r--r-- 1 u g 9 Jan 1 2026 Scan_001.qvs\r\n"
                         "-rw-r--r-- 1 u g 9 Jan 1 2026 Scan_002.qvs\r\n"
                         "-rw-r--r-- 1 u g 9 Jan 1 2026 Last.qvprj";
        ftp->setServer("127.0.0.1", server.control.serverPort());
        list("intern", "");
        QTRY_COMPARE(folders.size(), 1);
        QCOMPARE(server.dataPeer, QHostAddress(QHostAddress::LocalHost).toString());
        QCOMPARE(data().passivFtpIP, QString("127.0.0.1"));
        QCOMPARE(entryNames(folders.first().currentFolder), QStringList{"Site"});
        QCOMPARE(entryNames(folders.first().currentFiles), (QStringList{"Scan_001", "Scan_002"}));
        QCOMPARE(entryNames(folders.first().currentProjectFiles), QStringList{"Last"});
    }

    void aDroppedControlConnectionConnectsAgain()
    {
        list("intern", "/Scans");
        QTRY_COMPARE(folders.size(), 1);
        QVERIFY(data().ftpActive);
        sim->dropConnections();
        // Waits until the client has noticed the loss. A listing started earlier could still be
        // written to the old connection.
        QTRY_VERIFY(!data().ftpActive);
        list("intern", "/Projects");
        QTRY_COMPARE(folders.size(), 2);
        QCOMPARE(sim->record()->connections(SimRecord::Channel::Ftp), 2);
    }

    // Every step of the dialogue that the server drops or leaves unanswered ends the request as a
    // refused one, and the next request logs in anew and succeeds.
    void aStepThatFailsEndsTheRequest_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("isDownload");
        QTest::addColumn<bool>("cutData");
        // Five steps with two faults each give ten listing rows, such as "listing, drop at USER".
        // The rows after the loop cover faults during a transfer and the download side.
        for (const char *step : {"greeting", "USER", "PASS", "PASV", "LIST"}) {
            for (const char *fault : {"drop", "silence"})
                QTest::addRow("listing, %s at %s", fault, step) << fault << step << false << false;
        }
        QTest::newRow("listing, data closed without 226") << "no-end"
                                                          << "LIST" << false << false;
        QTest::newRow("listing, control dropped during it") << "drop-during"
                                                            << "LIST" << false << false;
        QTest::newRow("download, silence at RETR") << "silence"
                                                   << "RETR" << true << false;
        QTest::newRow("download, cut with nothing after") << "no-end"
                                                          << "RETR" << true << true;
        QTest::newRow("download, control dropped during it") << "drop-during"
                                                             << "RETR" << true << false;
        QTest::newRow("download, drop at PASV") << "drop"
                                                << "PASV" << true << false;
    }
    void aStepThatFailsEndsTheRequest()
    {
        QFETCH(QString, fault);
        QFETCH(QString, step);
        QFETCH(bool, isDownload);
        QFETCH(bool, cutData);
        const QMap<QString, SimFaults::FtpStep> faults = {{"drop", SimFaults::FtpStep::Drop},
                                                          {"silence", SimFaults::FtpStep::Silence},
                                                          {"no-end", SimFaults::FtpStep::NoEnd},
                                                          {"drop-during", SimFaults::FtpStep::DropDuring}};
        const QString remote = "/Projects/Site_A/.temp/Scan_001.pano360rf.preview.png";
        sim->faults()->failFtpStep(step, faults.value(fault));
        if (cutData)
            sim->faults()->cutTransfers(1000, remote);
        // In the "silence" rows no reply and no close will come, so the stall time alone ends the
        // request. It is kept short to fit well inside the wait of QTRY_COMPARE.
        ftp->setStallTimeout(300);
        QSignalSpy ended(ftp.get(), &FtpClient::requestEnded);
        if (isDownload) {
            download("intern", remote, "temp.png");
            QTRY_COMPARE(downloads, QStringList{"550"});
            QCOMPARE(missingAtEvents, QList<bool>{false}); // failed on the way, not missing
            // QFileInfo reports size 0 for an absent file as well, so this accepts an empty file
            // or none, but no partial content.
            QCOMPARE(QFileInfo(DownloadPath::localFile("temp.png")).size(), qint64(0));
            // The same request again, now expected to succeed, so the fault set above must be used
            // up by the first attempt.
            download("intern", remote, "temp.png");
            QTRY_COMPARE(downloads, (QStringList{"550", "226"}));
            QCOMPARE(fileBytes(DownloadPath::localFile("temp.png")),
                     fileBytes(sim->drivePath("intern") + remote));
        } else {
            list("intern", "/Scans");
            QTRY_COMPARE(folders.size(), 1);
            QCOMPARE(folders.first().ftpReturn, QString("450"));
            QVERIFY(folders.first().currentFiles.isEmpty() && folders.first().currentFolder.isEmpty());
            list("intern", "/Scans");
            QTRY_COMPARE(folders.size(), 2);
            QCOMPARE(folders.last().ftpReturn, QString("226"));
            QVERIFY(!folders.last().currentFiles.isEmpty());
        }
        QCOMPARE(ended.size(), 2);
        // One connection for the failed attempt and one for the repeat: a connection is not reused
        // after a failed step.
        QCOMPARE(sim->record()->connections(SimRecord::Channel::Ftp), 2);
    }

    // A drive that is not mounted refuses the login with "530": the request ends at once, long before
    // the stall time, and the next request on a mounted drive logs in anew.
    void aRefusedLoginEndsTheRequestAtOnce_data()
    {
        QTest::addColumn<bool>("isDownload");
        QTest::newRow("listing") << false;
        QTest::newRow("download") << true;
    }
    void aRefusedLoginEndsTheRequestAtOnce()
    {
        QFETCH(bool, isDownload);
        // Checks the precondition in the simulator's model. With a mounted drive the login would
        // succeed and the test would prove nothing.
        QVERIFY(!sim->model()->drive("usb2").mounted);
        if (isDownload) {
            download("usb2", "/report/x.report", "x.report");
            QTRY_COMPARE_WITH_TIMEOUT(downloads, QStringList{"550"}, 3000);
        } else {
            list("usb2", "");
            QTRY_COMPARE_WITH_TIMEOUT(folders.size(), 1, 3000);
            QCOMPARE(folders.first().ftpReturn, QString("450"));
        }
        list("intern", "/Scans");
        QTRY_COMPARE(folders.last().ftpReturn, QString("226"));
        QCOMPARE(ftpLines().mid(0, 1), QStringList{"USER p2"});
        QCOMPARE(sim->record()->connections(SimRecord::Channel::Ftp), 2);
    }

    // Widespread servers put "OK." in replies that carry their own code ("226 Directory send OK.").
    void commonWordingIsReadByItsCodes()
    {
        SimulatorOptions options;
        options.commonFtpWording = true;
        // Replaces the simulator from init(), so the client needs the new port, and the command
        // record starts empty.
        sim = std::make_unique<ScannerSimulator>(options);
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        ftp->setServer("127.0.0.1", sim->ftpPort());
        list("intern", "/Scans");
        QTRY_COMPARE(folders.size(), 1);
        QCOMPARE(folders.first().ftpReturn, QString("226"));
        const QString remote = "/report/S7350-0421.report";
        download("intern", remote, "result.bin");
        QTRY_COMPARE(downloads, QStringList{"226"});
        QCOMPARE(fileBytes(DownloadPath::localFile("result.bin")),
                 fileBytes(sim->drivePath("intern") + remote));
        QTest::qWait(200); // a misread reply would have asked again by now
        QCOMPARE(ftpLines(), (QStringList{"USER scans", "PASS", "PASV ", "LIST /Scans", "TYPE I", "PASV ",
                                          "RETR " + remote}));
    }

    void aListingPastTheCapIsRefused()
    {
        AwkwardFtpServer server;
        QVERIFY(server.start());
        // The loop includes its upper bound, so the listing has kMaxEntries + 1 lines, one more
        // than is accepted.
        for (int i = 0; i <= FtpListingParser::kMaxEntries; ++i)
            server.listing +=
                QByteArray("-rw-r--r-- 1 u g 9 Jan 1 2026 Scan_") + QByteArray::number(i) + ".qvs\r\n";
        ftp->setServer("127.0.0.1", server.control.serverPort());
        // Also acts as a check: QtTest fails the test if the announced warning doesn't appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("listing of more than"));
        list("intern", "");
        QTRY_COMPARE(folders.size(), 1);
        // The listing is refused as a whole, not cut down to the first entries.
        QCOMPARE(folders.first().ftpReturn, QString("450"));
        QVERIFY(folders.first().currentFiles.isEmpty());
    }

    // A server that waits for CR LF at the end of every command, started here on loopback.
    void aStrictServerListsAndDownloads()
    {
        const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
        // The import is tried in a process of its own, and any exit code other than 0 skips the
        // test instead of failing it.
        if (python.isEmpty() || QProcess::execute(python, {"-c", "import pyftpdlib"}) != 0)
            QSKIP("the strict FTP server needs python3-pyftpdlib (scripts/setup installs it)");
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("Scans") && QDir(root.path()).mkpath("report"));
        for (const auto &[name, content] :
             {std::pair{"Scans/Scan_001.qvs", "scan"}, std::pair{"report/S1.report", "report text\r\n"}}) {
            QFile file(root.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QProcess server;
        // The sanitizer run's preloaded runtime belongs to our tests, not to the interpreter.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("LD_PRELOAD");
        server.setProcessEnvironment(environment);
        server.start(python, {QV_TEST_DIR "/fixtures/strict_ftp_server.py", root.path()});
        QByteArray announced;
        // QTRY evaluates the expression repeatedly, so the += collects output that comes in pieces
        // until a whole line is there.
        QTRY_VERIFY_WITH_TIMEOUT((announced += server.readAllStandardOutput()).contains('\n'), 10000);
        // The port is the second word of the line. A missing or unreadable word gives 0, which the
        // next check catches.
        const quint16 port = quint16(announced.trimmed().split(' ').value(1).toUInt());
        QVERIFY(port != 0);
        ftp->setServer("127.0.0.1", port);

        list("intern", "/Scans");
        QTRY_COMPARE(folders.size(), 1);
        QCOMPARE(folders.first().ftpReturn, QString("226"));
        QCOMPARE(entryNames(folders.first().currentFiles), QStringList{"Scan_001"});
        download("intern", "/report/S1.report", "strict.bin");
        QTRY_COMPARE(downloads, QStringList{"226"});
        // The CR LF inside the file must survive the transfer unchanged.
        QCOMPARE(fileBytes(DownloadPath::localFile("strict.bin")), QByteArray("report text\r\n"));
        server.kill();
        server.waitForFinished();
    }
};

// Sockets, timers and QProcess need an event loop but no display, so a core application is enough.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFtpClient)
#include "tst_FtpClient.moc"
