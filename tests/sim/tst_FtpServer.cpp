/*
 * Talks to the simulator's FTP server over real sockets, with one control connection per test and
 * a new data connection for each transfer. The usual path is login, then transfer(), which asks
 * for a port, sends LIST or RETR, reads the data to its end and picks up the closing reply. The
 * client keeps its replies in one growing list, so a later reply is found by its position. Tests
 * also write straight into the drive's folder on disk to set up files and links that the server
 * then has to serve or refuse.
 */
#include "support/SimClient.h"
#include "support/SimFixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

// The FTP server as the app's client uses it: users by drive, PASV, LIST and RETR, the codes
// it recognises anywhere in a reply, and paths held inside the drive.
class tst_FtpServer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<FtpClient> ftp;

    // Runs LIST or RETR on a fresh data connection; gives the data and the final reply.
    QByteArray transfer(const QByteArray &command, QByteArray *finalReply)
    {
        QTcpSocket data;
        // Returns a text instead of nothing, because empty data is a result that some tests
        // expect.
        if (!ftp->openData(&data))
            return "<no data connection>";
        // Taken after the data connection is open and before the command is sent: with 4 replies
        // so far, the 150 becomes number 4 and the closing reply number 5, even if that one
        // arrives while the data is still being read.
        const qsizetype index = ftp->replies.size();
        const QByteArray first = ftp->command(command);
        // A refused command gets this single reply and sends no data, so waiting for a second one
        // would be in vain.
        if (!first.startsWith("150 ")) {
            *finalReply = first;
            return QByteArray();
        }
        // The server closing the data connection is what marks the end of the data.
        QByteArray bytes = FtpClient::readAll(&data);
        *finalReply = ftp->replyAt(index + 1);
        return bytes;
    }

    // Eight fields stand before the name: mode, links, owner, group, size, month, day and time.
    // Taking everything from field 8 on keeps a name with spaces whole, so "a b.png" stays one
    // entry. Trimming removes the carriage return.
    QStringList names(const QByteArray &listing)
    {
        QStringList result;
        for (const QByteArray &line : listing.split('\n')) {
            if (!line.isEmpty())
                result << QString::fromUtf8(line.trimmed()).section(QRegularExpression("\\s+"), 8);
        }
        return result;
    }

private Q_SLOTS:
    void init()
    {
        sim = startSimulator();
        QVERIFY(sim->isRunning());
        ftp = std::make_unique<FtpClient>();
        QVERIFY(ftp->connectTo(sim->ftpPort()));
    }

    void cleanup()
    {
        // The client goes first, while the server it is connected to still exists.
        ftp.reset();
        sim.reset();
    }

    void usersNameDrives_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("userReply");
        QTest::addColumn<QString>("someFile"); // in the drive's root listing, "" when login fails
        QTest::newRow("internal") << QByteArray("scans") << QByteArray("331 ") << "Scan_100.qvs";
        QTest::newRow("usb 1") << QByteArray("p1") << QByteArray("331 ") << "Export";
        // A drive that is not mounted is refused at USER already, just like an unknown name.
        QTest::newRow("usb 2 not mounted") << QByteArray("p2") << QByteArray("530 ") << "";
        QTest::newRow("anonymous") << QByteArray("anonymous") << QByteArray("530 ") << "";
        QTest::newRow("no name") << QByteArray("") << QByteArray("530 ") << "";
    }

    void usersNameDrives()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, userReply);
        QFETCH(QString, someFile);
        QVERIFY(ftp->command("USER " + user).startsWith(userReply));
        if (someFile.isEmpty()) {
            // After a refused USER there is no login to complete, so PASS is out of sequence and
            // PASV lacks a login.
            QVERIFY(ftp->command("PASS").startsWith("503 "));
            QVERIFY(ftp->command("PASV ").startsWith("530 "));
            return;
        }
        QVERIFY(ftp->command("PASS").startsWith("230 "));
        QVERIFY(ftp->command("TYPE I").startsWith("200 "));
        QByteArray done;
        // LIST without a path lists the root of the user's drive.
        const QByteArray listing = transfer("LIST ", &done);
        QVERIFY(done.startsWith("226 "));
        QVERIFY(names(listing).contains(someFile));
    }

    // A second USER on the same connection replaces the first, and listings then come from the
    // other drive.
    void secondDriveAfterLoginSwitchesTheTree()
    {
        QVERIFY(ftp->login("scans"));
        QVERIFY(ftp->login("p1"));
        QByteArray done;
        QVERIFY(names(transfer("LIST ", &done)).contains("Export"));
        // Must come before the login, as p2 is refused while its drive is not mounted.
        sim->setDriveMounted("usb2", true);
        QVERIFY(ftp->login("p2"));
        QVERIFY(names(transfer("LIST ", &done)).contains("Backup"));
    }

    void passiveReplyNamesLoopbackAndAUsablePort()
    {
        QVERIFY(ftp->login("scans"));
        // Repeated because the port may differ each time. Port 58900, for one, would be written as
        // 230,20 and so must not be handed out.
        for (int i = 0; i < 30; ++i) {
            const QByteArray reply = ftp->command("PASV ");
            // The text before the bracket may hold no digits, so that the first number found is
            // the start of the address.
            const QRegularExpressionMatch m =
                QRegularExpression("^227 [^()0-9]*\\(127,0,0,1,(\\d+),(\\d+)\\)$")
                    .match(QString::fromLatin1(reply));
            QVERIFY2(m.hasMatch(), reply.constData());
            // The client looks for "230" anywhere: no port byte may read so.
            QVERIFY(!reply.contains("230"));
            // The port comes as high and low byte: 195,80 means 195 * 256 + 80 = 50000.
            QVERIFY(m.captured(1).toInt() * 256 + m.captured(2).toInt() > 0);
        }
        QTcpSocket data;
        QVERIFY(ftp->openData(&data));
    }

    void listingLinesHaveTheLongUnixForm()
    {
        QVERIFY(ftp->login("scans"));
        QByteArray done;
        const QByteArray listing = transfer("LIST /Projects/Site_A", &done);
        QVERIFY(done.startsWith("226 "));
        // The client's pattern, field by field.
        const QRegularExpression form("^[-dbclps][-rwxs]{9}[ \\t]+\\d+[ \\t]+\\w+[ \\t]+\\w+[ \\t]+\\d+[ "
                                      "\\t]+\\w{3}[ \\t]+\\d{1,2}[ \\t]+"
                                      "(\\d{1,2}:\\d{1,2}|\\d{4})[ \\t]+.+$");
        const QList<QByteArray> lines = listing.split('\n');
        // The listing ends in a newline, so splitting leaves an empty last element, which the loop
        // below leaves out.
        QVERIFY(lines.last().isEmpty()); // every line ends
        for (const QByteArray &line : lines.mid(0, lines.size() - 1)) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            // The carriage return was checked just before and is cut off here, because the
            // pattern's last field would otherwise take it in.
            QVERIFY2(form.match(QString::fromUtf8(line.chopped(1))).hasMatch(), line.constData());
        }
        const QStringList entries = names(listing);
        for (const char *name : {".", "..", ".temp", "Scan_001.qvs", "Scan_002.qvs", "notes.txt"})
            QVERIFY2(entries.contains(QLatin1String(name)), name);
        // A folder's line starts with d; one is looked for in the 60 bytes ahead of the name
        // .temp.
        const QByteArray temp = listing.mid(listing.indexOf(".temp") - 60, 60);
        QVERIFY(listing.contains("\nd") && temp.contains("\nd"));

        const QStringList projects = names(transfer("LIST /Projects", &done));
        QVERIFY(projects.contains("Site_A.qvprj") && projects.contains("Site_A") &&
                projects.contains("Site_B"));
        // Names with a leading dot are listed like others, here in the root as well.
        QVERIFY(names(transfer("LIST ", &done)).contains(".system"));
    }

    void retrStreamsTheFile_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("preview") << QByteArray("Projects/Site_A/.temp/Scan_001.pano360rf.preview.png");
        // A leading slash means the root of the drive, so relative and absolute paths lead to the
        // same tree after login.
        QTest::newRow("absolute") << QByteArray("/Projects/Site_A/.temp/Scan_002.pano360rf.preview.png");
        QTest::newRow("report") << QByteArray("/report/S7350-0421.report");
        QTest::newRow("big") << QByteArray("/big.bin");
    }

    void retrStreamsTheFile()
    {
        QFETCH(QByteArray, path);
        // The slash is already added here, so one at the start of the path is removed.
        const QString local =
            sim->drivePath("intern") + '/' + QString::fromUtf8(path).remove(QRegularExpression("^/"));
        if (path == "/big.bin") { // several chunks, odd length
            QFile big(local);
            QVERIFY(big.open(QIODevice::WriteOnly));
            // Nine blocks of 1 MiB and a tail of 5 bytes make 9437189 bytes, so the file cannot
            // end on an even chunk border.
            QByteArray block(1 << 20, Qt::Uninitialized);
            for (int i = 0; i < 9; ++i) {
                // Fills the block with 262144 random words of 32 bits. With random content a lost,
                // repeated or swapped chunk changes the hash, which a uniform filling might hide.
                QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(block.data()),
                                                      block.size() / 4);
                big.write(block);
            }
            big.write("tail!");
        }
        // The writing QFile has gone out of scope by now and is closed, so all its bytes are on
        // disk for this reading.
        QFile file(local);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        QVERIFY(ftp->login("scans"));
        QVERIFY(ftp->command("TYPE I").startsWith("200 "));
        QByteArray done;
        const QByteArray received = transfer("RETR " + path, &done);
        QVERIFY(done.startsWith("226 "));
        QCOMPARE(received.size(), expected.size());
        // Comparing hashes keeps megabytes of data out of a failure message.
        QCOMPARE(QCryptographicHash::hash(received, QCryptographicHash::Sha1),
                 QCryptographicHash::hash(expected, QCryptographicHash::Sha1));
    }

    void pathsOutsideTheDriveOrMissingAreRefused_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("code");
        QTest::newRow("retr climbs out")
            << QByteArray("RETR ../usb1/Export/Office.qvprj") << QByteArray("550 ");
        QTest::newRow("retr deep climb") << QByteArray("RETR /../../../../etc/passwd") << QByteArray("550 ");
        // Leaves the drive and names its folder again on the way back; leaving it at all is what
        // gets refused.
        QTest::newRow("retr climb inside then out")
            << QByteArray("RETR Projects/../../intern/x") << QByteArray("550 ");
        QTest::newRow("retr through link") << QByteArray("RETR /outside/passwd") << QByteArray("550 ");
        QTest::newRow("retr missing") << QByteArray("RETR /Scans/none.png") << QByteArray("550 ");
        QTest::newRow("retr folder") << QByteArray("RETR /Scans") << QByteArray("550 ");
        QTest::newRow("retr nothing") << QByteArray("RETR ") << QByteArray("550 ");
        QTest::newRow("list climbs out") << QByteArray("LIST /..") << QByteArray("550 ");
        QTest::newRow("list through link") << QByteArray("LIST /outside") << QByteArray("550 ");
        // A missing folder gives 450 for LIST, whereas a missing file gives 550 for RETR.
        QTest::newRow("list missing") << QByteArray("LIST /Nowhere") << QByteArray("450 ");
    }

    void pathsOutsideTheDriveOrMissingAreRefused()
    {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, code);
        // The link's own path lies inside the drive and only its target lies outside, so looking
        // for ".." in the text would not be enough.
        QVERIFY(QFile::link("/etc", sim->drivePath("intern") + "/outside"));
        QVERIFY(ftp->login("scans"));
        QByteArray done;
        const QByteArray data = transfer(command, &done);
        QVERIFY2(done.startsWith(code), done.constData());
        QVERIFY(data.isEmpty());
        QVERIFY(transfer("LIST ", &done).contains("Projects")); // the session goes on
    }

    void pathFaultsAnswerWithTheirCode_data()
    {
        QTest::addColumn<QString>("faultPath");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("command");
        QTest::newRow("550 for a picture") << "/Scans/.temp/Scan_001.pano360rf.preview.png" << 550
                                           << QByteArray("RETR Scans/.temp/Scan_001.pano360rf.preview.png");
        // The fault is set on the plain path and the command adds "/./", so paths must be tidied
        // before they are compared. The slash at the end of /Projects/ and the empty LIST for the
        // root test the same.
        QTest::newRow("450 for a picture")
            << "/Scans/.temp/Scan_001.pano360rf.preview.png" << 450
            << QByteArray("RETR /Scans/./.temp/Scan_001.pano360rf.preview.png");
        QTest::newRow("450 for a folder") << "/Projects" << 450 << QByteArray("LIST /Projects/");
        QTest::newRow("550 for a folder") << "/Projects" << 550 << QByteArray("LIST /Projects");
        QTest::newRow("root") << "/" << 450 << QByteArray("LIST ");
    }

    void pathFaultsAnswerWithTheirCode()
    {
        QFETCH(QString, faultPath);
        QFETCH(int, code);
        QFETCH(QByteArray, command);
        sim->faults()->failFtpPath(faultPath, code);
        QVERIFY(ftp->login("scans"));
        QByteArray done;
        transfer(command, &done);
        QVERIFY2(done.startsWith(QByteArray::number(code) + ' '), done.constData());
        // The same command succeeds once the fault is cleared, so nothing but the fault caused the
        // refusal.
        sim->faults()->clearFtpPath(faultPath);
        transfer(command, &done);
        QVERIFY2(done.startsWith("226 "), done.constData());
    }

    void cutDataConnectionEndsShortWithoutSuccess()
    {
        const QByteArray path = "/Scans/cut.bin";
        QFile file(sim->drivePath("intern") + path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, 'c'));
        // Closing writes out what is still buffered, so that the size taken next is the full
        // 100000.
        file.close();
        const qint64 size = file.size();
        sim->faults()->cutTransfers(3000, QString::fromLatin1(path));
        QVERIFY(ftp->login("scans"));
        QByteArray done;
        QByteArray received = transfer("RETR " + path, &done);
        // An upper bound only, since a connection that is cut may lose bytes that were already
        // sent.
        QVERIFY(received.size() <= 3000);
        // The client finds codes anywhere in a reply, so neither success nor 550 may appear even
        // in the middle of the text.
        QVERIFY2(!done.startsWith("226") && !done.contains("226 ") && !done.contains("550 "),
                 done.constData());
        received = transfer("RETR " + path, &done); // used up
        QCOMPARE(received.size(), size);
        QVERIFY(done.startsWith("226 "));
    }

    void clientThatClosesTheDataConnectionEarlyGetsNoSuccess()
    {
        QFile big(sim->drivePath("intern") + "/big.bin");
        QVERIFY(big.open(QIODevice::WriteOnly));
        // At 64 MiB the file is far too big for the socket buffers, so the server is still sending
        // when the client goes away.
        big.write(QByteArray(64 << 20, 'x'));
        big.close();
        QVERIFY(ftp->login("scans"));
        QTcpSocket data;
        QVERIFY(ftp->openData(&data));
        const qsizetype index = ftp->replies.size();
        QVERIFY(ftp->command("RETR big.bin").startsWith("150 "));
        // Waits for the first bytes, so that the abort falls within the running transfer and not
        // before it.
        QTRY_VERIFY(data.bytesAvailable() > 0);
        data.abort();
        const QByteArray done = ftp->replyAt(index + 1, 5000);
        QVERIFY2(done.startsWith("426 "), done.constData());
        QByteArray listed;
        // Losing a data connection must not harm the control connection, which goes on to serve a
        // listing.
        QVERIFY(transfer("LIST ", &listed).contains("big.bin"));
    }

    // Walks through good and bad commands to collect many different replies, then checks that no
    // text contains a code other than the reply's own, because the client would take it for that
    // other reply.
    void replyTextsHoldNoOtherCode()
    {
        // Everything a session can be told, bad commands included.
        QVERIFY(ftp->command("USER nobody").startsWith("530 "));
        ftp->command("PASS secret");
        ftp->command("LIST ");
        QVERIFY(ftp->login("scans"));
        ftp->command("TYPE X");
        ftp->command("TYPE I");
        ftp->command("SYST");
        ftp->command("PWD");
        ftp->command("NOOP");
        ftp->command("FEAT");
        ftp->command("LIST ");
        ftp->command("RETR x");
        QByteArray done;
        transfer("LIST /Projects", &done);
        transfer("LIST /Nowhere", &done);
        transfer("RETR /Scan_100.qvs", &done);
        // The file name contains 230, so a reply that repeats the name would look like a
        // successful login.
        transfer("RETR /Scan_230.qvs", &done);
        transfer("RETR /../x", &done);
        // Cutting after one byte brings the reply for a broken transfer into the collection as
        // well.
        sim->faults()->cutTransfers(1, "/Scan_100.qvs");
        transfer("RETR /Scan_100.qvs", &done);
        ftp->command("QUIT");
        // Once the connection is closed no further reply can come, so the list is complete.
        QTRY_COMPARE(ftp->socket.state(), QAbstractSocket::UnconnectedState);

        const QList<QByteArray> codes = {"220 ", "331 ", "230",  "OK.",  "227",
                                         "226 ", "550 ", "450 ", "221 ", "150 "};
        // Makes sure that the loop below has enough to check and does not pass on a nearly empty
        // list.
        QVERIFY(ftp->replies.size() > 25);
        for (const QByteArray &reply : std::as_const(ftp->replies)) {
            QVERIFY2(QRegularExpression("^\\d{3} ").match(QString::fromLatin1(reply)).hasMatch(),
                     reply.constData());
            // Its own code again does no harm (a port byte of 227 in the passive reply).
            const QByteArray text = reply.mid(4);
            for (const QByteArray &code : codes) {
                // Compares the first three characters, so a reply of 227 is not tested for "227".
                // "OK." can never equal a code and is therefore looked for in all texts.
                if (!code.startsWith(reply.left(3)))
                    QVERIFY2(!text.contains(code), reply.constData());
            }
        }
    }

    void recordKeepsTheCommandsButNoPassword()
    {
        ftp->command("USER scans");
        ftp->command("PASS hunter2");
        ftp->command("PASS");
        const QStringList commands = sim->record()->ftpCommands();
        // A bare PASS is recorded as it came, so the mark for a hidden password appears only where
        // one was given.
        QCOMPARE(commands, (QStringList{"USER scans", "PASS <hidden>", "PASS"}));
        QCOMPARE(sim->record()->entries(SimRecord::Channel::Ftp).first().connection, 1);
    }

    void overlongLineIsRefused()
    {
        // No line end is sent, so the server has to refuse by length and cannot wait for the line
        // to finish.
        ftp->socket.write(QByteArray(10000, 'a'));
        QVERIFY(ftp->waitReply().startsWith("500 "));
        // The login on the same connection shows that the refused bytes are not put in front of
        // the next command.
        QVERIFY(ftp->login("scans"));
    }
};

QTEST_GUILESS_MAIN(tst_FtpServer)
#include "tst_FtpServer.moc"
