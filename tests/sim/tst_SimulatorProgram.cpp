/*
 * Runs the built simulator binary as a child process and checks it from outside: its output lines,
 * exit code, TCP ports and the drives it leaves on disk. Each test starts its own process, so none
 * depends on another. Output is read strictly in order: the ports, then the folder of the drives,
 * then the answers to control lines. A test that skips a line takes it for the answer to its next
 * command.
 */
#include "support/SimClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// A failed check leaves the program running: stop it by signal, so it removes its drives.
struct SimProcess : QProcess {
    // Runs also when a failed check returns early from a test. QProcess's own destructor would
    // kill the process outright, so this one asks first and allows it five seconds.
    ~SimProcess() override
    {
        if (state() != QProcess::NotRunning) {
            terminate();
            waitForFinished(5000);
        }
    }
};

// qv-scanner-sim on its own: the first line that scripts/run reads, options and the control lines.
class tst_SimulatorProgram : public QObject
{
    Q_OBJECT

private:
    const QString program = QStringLiteral(QV_BUILD_DIR "/bin/qv-scanner-sim");

    // Keeps the event loop turning until a whole line is there, the time is up or the process has
    // ended. It does not report a timeout: the caller gets an empty or partial line and fails on
    // its own comparison. Lines buffered before the process ended can still be read.
    static QByteArray readLine(QProcess &process, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!process.canReadLine() && timer.elapsed() < timeoutMs &&
               process.state() != QProcess::NotRunning)
            QTest::qWait(5);
        return process.readLine().trimmed();
    }

    // Port 0 lets the system choose a free port, so runs side by side do not collide. The numbers
    // chosen are known only from the program's first line.
    static QStringList freePorts() { return {"--command-port", "0", "--ftp-port", "0", "--http-port", "0"}; }

private Q_SLOTS:
    void firstLineNamesThePortsAndControlLinesWork()
    {
        SimProcess sim;
        sim.start(program, freePorts() + QStringList{"--model", "7340", "--serial", "X-1", "--firmware",
                                                     "8.6.3", "--fault", "silence info"});
        const QByteArray first = readLine(sim);
        const QRegularExpressionMatch ports =
            QRegularExpression("^command (\\d+) ftp (\\d+) http (\\d+)$").match(QString::fromLatin1(first));
        QVERIFY2(ports.hasMatch(), first.constData());
        QVERIFY(readLine(sim).startsWith("drives in "));
        // This answer must be read here, or the check after the messagebox line would take it for
        // its own "ok".
        QCOMPARE(readLine(sim), QByteArray("ok")); // the --fault line

        CommandClient client;
        QVERIFY(client.connectTo(quint16(ports.captured(1).toUInt())));
        QCOMPARE(textAt(parseMessage(client.ask("serialno")), "ret/serial/device"), QStringLiteral("X-1"));
        QCOMPARE(textAt(parseMessage(client.ask("version")), "ret/version/TKSServer"),
                 QStringLiteral("8.6.3"));
        QVERIFY(client.ask("info", 300).isEmpty()); // silenced once
        QCOMPARE(textAt(parseMessage(client.ask("info")), "ret/info/typ"), QStringLiteral("orvide 7340"));

        sim.write("messagebox Error ok 7 Lid open\n");
        QVERIFY(readLine(sim).startsWith("ok"));
        // The replies to serialno, version and the second info make three; the silenced info adds
        // none, so the box is the fourth arrival.
        QVERIFY(client.waitArrivals(4)); // three replies, then the box
        QCOMPARE(textAt(parseMessage(client.arrivals.last()), "messagebox"), QStringLiteral("Lid open"));
        sim.write("state\n");
        QVERIFY(readLine(sim).startsWith("state idle"));
        sim.write("nonsense\n");
        QVERIFY(readLine(sim).startsWith("error"));

        FtpClient ftp;
        QVERIFY(ftp.connectTo(quint16(ports.captured(2).toUInt())));
        QVERIFY(ftp.login("scans"));

        sim.write("quit\n");
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(sim.exitCode(), 0);
    }

    void terminationRemovesTheTemporaryDrives()
    {
        SimProcess sim;
        sim.start(program, freePorts());
        QVERIFY(readLine(sim).startsWith("command "));
        // Cuts off the ten characters of "drives in " and keeps the path.
        const QString root = QString::fromLocal8Bit(readLine(sim).mid(int(strlen("drives in "))));
        // The folder must be seen before the signal, or its absence afterwards would prove
        // nothing.
        QVERIFY(QFileInfo(root + "/intern").isDir());
        ::kill(pid_t(sim.processId()), SIGTERM);
        QVERIFY(sim.waitForFinished(5000));
        // QProcess reports CrashExit for a process that a signal killed, so NormalExit shows that
        // the program caught SIGTERM and ended by itself.
        QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
        QVERIFY(!QFileInfo::exists(root));
    }

    void givenRootIsFilled()
    {
        // Declared before the process, so it is destroyed after it: the program has stopped by the
        // time its root folder is deleted.
        QTemporaryDir dir;
        SimProcess sim;
        sim.start(program, freePorts() + QStringList{"--root", dir.path(), "--preview-size", "128x64"});
        QVERIFY(readLine(sim).startsWith("command "));
        QVERIFY(QFileInfo(dir.path() + "/intern/Scans/.temp/Scan_001.pano360rf.preview.png").isFile());
        sim.closeWriteChannel(); // end of input: it keeps serving
        // Gives the program time to notice the end of its input; checked at once, it would count
        // as running in either case.
        QTest::qWait(100);
        QCOMPARE(sim.state(), QProcess::Running);
        sim.terminate();
        QVERIFY(sim.waitForFinished(5000));
    }

    void helpListsEveryOption()
    {
        SimProcess sim;
        sim.start(program, {"--help"});
        QVERIFY(sim.waitForFinished(5000));
        const QByteArray help = sim.readAllStandardOutput();
        for (const char *option :
             {"--command-port", "--ftp-port", "--http-port", "--model", "--preview-size", "--root",
              "--firmware", "--serial", "--scan-duration", "--fault", "--help"})
            QVERIFY2(help.contains(option), option);
    }

    void badOptionsStopWithAMessage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("port too big") << QStringList{"--command-port", "70000"};
        QTest::newRow("port not a number") << QStringList{"--ftp-port", "ftp"};
        QTest::newRow("preview size form") << QStringList{"--preview-size", "big"};
        QTest::newRow("preview too wide") << QStringList{"--preview-size", "9000x100"};
        QTest::newRow("duration") << QStringList{"--scan-duration", "-3"};
        QTest::newRow("fault line") << QStringList{"--fault", "explode"};
    }

    // The bad arguments follow the valid port options, so in the port rows an option appears twice
    // and its second value has to be the one that is refused.
    void badOptionsStopWithAMessage()
    {
        QFETCH(QStringList, arguments);
        SimProcess sim;
        sim.start(program, freePorts() + arguments);
        QVERIFY(sim.waitForFinished(10000));
        QCOMPARE(sim.exitCode(), 2);
        // Text on standard error is enough; on standard output it has to contain the word "error".
        QVERIFY(!sim.readAllStandardError().isEmpty() || sim.readAllStandardOutput().contains("error"));
    }
};

// Needs no display: the test runs with a plain QCoreApplication.
QTEST_GUILESS_MAIN(tst_SimulatorProgram)
#include "tst_SimulatorProgram.moc"
