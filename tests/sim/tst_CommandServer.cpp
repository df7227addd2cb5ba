/*
 * Checks the command port from the client's side: replies to good lines, refusals of bad ones, and
 * what the simulator records meanwhile. A test sends a line through `client`, gets the reply
 * parsed by `ask`, and reads it by element path; tables hold the lines and what to expect of them.
 * Many checks rest on exact counts of arrivals, connections or recorded lines, so they depend on
 * the new simulator and client that the fixture sets up before a test and removes after it.
 * Several tests send a plain "serialno" after the odd input to show that the server still answers.
 */
#include "support/CommandPortFixture.h"
#include "support/SimClient.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

// The command port as a client sees it: one reply per line, each in an arrival of its own.
class tst_CommandServer : public QObject, private CommandPortFixture
{
    Q_OBJECT

private:
    // A time-out and a reply that does not parse both give a null document, whose attributes and
    // texts read as empty.
    QDomDocument ask(const QByteArray &line) { return parseMessage(client->ask(line)); }

private Q_SLOTS:
    // Qt Test calls this before each test function and each table row, so connection numbers and
    // arrival counts start afresh; when it fails, the function is not run.
    void init() { QVERIFY(startCommandPort()); }
    void cleanup() { stopCommandPort(); }

    void portProbeThatSendsNothingLeavesTheServerServing()
    {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, sim->commandPort());
        QVERIFY(probe.waitForConnected(3000));
        probe.abort();
        // The fixture's own client is the first connection and the probe the second. Waiting for
        // the count makes sure that the server has seen the probe before the next line is sent.
        QTRY_COMPARE(sim->record()->connections(SimRecord::Channel::Command), 2);
        const QDomDocument reply = ask("serialno");
        QCOMPARE(textAt(reply, "ret/serial/device"), sim->model()->serial());
        // A connection that sent nothing leaves no line in the record.
        QCOMPARE(sim->record()->commandLines(), QStringList{"serialno"});
    }

    void portInUseIsReported()
    {
        SimulatorOptions options;
        // Asks for the FTP port that the running simulator already holds, so the start has to fail
        // there.
        options.ftpPort = sim->ftpPort();
        ScannerSimulator second(options);
        QVERIFY(!second.start());
        QVERIFY2(second.errorString().startsWith("FTP port"), qPrintable(second.errorString()));
        // After the failed start the command port reads 0, so a caller cannot take it for a usable
        // one.
        QCOMPARE(second.commandPort(), quint16(0));
        QVERIFY(!second.isRunning());
    }

    void repliesCarryWhatTheAppReads_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("cmd");
        // Paths are checked for presence, not content, so an element may be empty and still pass.
        QTest::addColumn<QStringList>("paths");

        const QStringList settings = [] {
            QStringList paths;
            // The paths come from the model's own list of names, so a setting added there is
            // checked here without a change to the table.
            for (const QString &name : ScannerModel::userSettingNames())
                paths << QStringLiteral("ret/usersettings/") + name;
            return paths;
        }();
        QTest::newRow("serialno") << QByteArray("serialno") << "serialno"
                                  << QStringList{"ret/serial/device", "ret/serial/vetra"};
        QTest::newRow("info") << QByteArray("info") << "info"
                              << QStringList{"ret/info/typ",        "ret/info/internalname",
                                             "ret/info/maxrange",   "ret/info/ench",
                                             "ret/info/encl",       "ret/info/laser",
                                             "ret/info/laserpower", "ret/info/spirit",
                                             "ret/info/gps",        "ret/info/compensator"};
        QTest::newRow("language") << QByteArray("config language") << "config" << QStringList{"ret/config"};
        QTest::newRow("unit") << QByteArray("config unit") << "config" << QStringList{"ret/config"};
        QTest::newRow("temperature") << QByteArray("config temperature") << "config"
                                     << QStringList{"ret/config"};
        QTest::newRow("show add") << QByteArray("config scan_show_add") << "config"
                                  << QStringList{"ret/config"};
        QTest::newRow("version") << QByteArray("version") << "version"
                                 << QStringList{"ret/version/ASUSB", "ret/version/TKSServer"};
        QTest::newRow("userstatus") << QByteArray("userstatus -all") << "userstatus"
                                    << QStringList{"ret/userstatus/status",
                                                   "ret/userstatus/scan/percent",
                                                   "ret/userstatus/battery/percent",
                                                   "ret/userstatus/battery/voltage",
                                                   "ret/userstatus/disk/mounted",
                                                   "ret/userstatus/disk/free",
                                                   "ret/status"};
        QTest::newRow("resolutions") << QByteArray("resolutions") << "resolutions"
                                     << QStringList{"ret/resolutions/resolution/inc",
                                                    "ret/resolutions/resolution/rps",
                                                    "ret/resolutions/resolution/hz",
                                                    "ret/resolutions/resolution/time"};
        QTest::newRow("support") << QByteArray("support") << "support"
                                 << QStringList{"ret/support/camera", "ret/support/tcamera"};
        QTest::newRow("usersettings") << QByteArray("usersettings -user") << "usersettings" << settings;
        QTest::newRow("mount") << QByteArray("mount") << "mount"
                               << QStringList{"ret/mount/intern", "ret/mount/usb1/dev",
                                              "ret/mount/usb1/mountpoint", "ret/mount/usb2/dev",
                                              "ret/mount/usb2/mountpoint"};
        // The path "ret" alone asks for no content beyond the answer itself, whose cmd, err and
        // msg are checked for each row.
        QTest::newRow("check") << QByteArray("check") << "check" << QStringList{"ret"};
        QTest::newRow("status") << QByteArray("status") << "status" << QStringList{"ret/status"};
        QTest::newRow("battery") << QByteArray("battery") << "battery"
                                 << QStringList{"ret/battery/percent", "ret/battery/voltage"};
        QTest::newRow("prg") << QByteArray("prg") << "prg" << QStringList{"ret/prg"};
        QTest::newRow("scanresult") << QByteArray("scanresult") << "scanresult"
                                    << QStringList{"ret/scanresult/errors", "ret/scanresult/warnings",
                                                   "ret/scanresult/drive", "ret/scanresult/path",
                                                   "ret/scanresult/scans/scan"};
        QTest::newRow("report") << QByteArray("report") << "report"
                                << QStringList{"ret/report/file:abs", "ret/report/file:rel"};
        QTest::newRow("resolution") << QByteArray("resolution") << "resolution"
                                    << QStringList{"ret/minvert", "ret/encoder",
                                                   "ret/resolutions/resolution"};
        QTest::newRow("scanmanagement") << QByteArray("scanmanagement -external") << "scanmanagement"
                                        << QStringList{"ret/external/disk/time"};
        QTest::newRow("notify") << QByteArray("notify -fin") << "notify" << QStringList{"ret"};
        QTest::newRow("level") << QByteArray("level -connect") << "level" << QStringList{"ret"};
        QTest::newRow("watchdog") << QByteArray("watchdog") << "watchdog" << QStringList{"ret"};
        QTest::newRow("profiler") << QByteArray("profiler -start 1") << "profiler" << QStringList{"ret"};
        QTest::newRow("errors") << QByteArray("errors") << "errors" << QStringList{"ret/errors"};
        QTest::newRow("clock") << QByteArray("clock -date 10.07.2013 -time 09.07.02") << "clock"
                               << QStringList{"ret/date", "ret/time"};
    }

    void repliesCarryWhatTheAppReads()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, cmd);
        QFETCH(QStringList, paths);
        const QByteArray bytes = client->ask(line);
        // ask joins pieces, so its result would look whole even after a split; the number of
        // arrivals is what shows that it came at once.
        QCOMPARE(client->arrivals.size(), 1); // the whole message in one arrival
        QVERIFY(bytes.startsWith("<xml>"));
        QVERIFY(bytes.endsWith("</xml>"));
        // The start and end checks would also pass for two messages stuck together; the count
        // rules that out.
        QCOMPARE(bytes.count("<xml>"), 1);
        const QDomDocument reply = parseMessage(bytes);
        QVERIFY2(!reply.isNull(), bytes.constData());
        QCOMPARE(attributeAt(reply, "ret", "cmd"), cmd);
        QCOMPARE(attributeAt(reply, "ret", "err"), QStringLiteral("0"));
        QVERIFY(!attributeAt(reply, "ret", "msg").isEmpty());
        for (const QString &path : paths)
            QVERIFY2(hasElement(reply, path),
                     qPrintable(path + QStringLiteral(" in ") + QString::fromUtf8(bytes)));
    }

    void identityValuesAreRealistic()
    {
        const QString typ = textAt(ask("info"), "ret/info/typ");
        QCOMPARE(typ, QStringLiteral("orvide 7350"));
        // Takes two or three groups of digits: "8.6" and "8.6.3" match, "9" does not.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+(\\.\\d+)?$"))
                    .match(textAt(ask("version"), "ret/version/TKSServer"))
                    .hasMatch());
        const QDomDocument status = ask("userstatus -all");
        // textAt stops at the first element of a name, so the list of disks is needed to reach the
        // third one.
        const QDomNodeList disks = status.documentElement()
                                       .firstChildElement("ret")
                                       .firstChildElement("userstatus")
                                       .elementsByTagName("disk");
        QCOMPARE(disks.size(), 3);
        QCOMPARE(disks.at(0).firstChildElement("mounted").text(), QStringLiteral("1"));
        QCOMPARE(disks.at(2).firstChildElement("mounted").text(), QStringLiteral("0"));
        const QDomDocument resolutions = ask("resolutions");
        // Names are compared whole, so the enclosing "resolutions" element is not counted among
        // the entries.
        const QDomNodeList entries = resolutions.elementsByTagName("resolution");
        QCOMPARE(entries.size(), sim->model()->resolutions().size());
        bool hasSubScanDefault = false;
        for (int i = 0; i < entries.size(); ++i)
            hasSubScanDefault |= entries.at(i).toElement().attribute("id") == QLatin1String("h");
        QVERIFY(hasSubScanDefault); // the app's default sub-scan resolution
        QCOMPARE(textAt(ask("support"), "ret/support/camera"),
                 QStringLiteral("x-eye,x-eye + glowfill,p-eye"));
        QCOMPARE(attributeAt(ask("config unit"), "ret/config", "idx"), QStringLiteral("unit"));
    }

    void badLinesGetANonZeroErr_data()
    {
        QTest::addColumn<QByteArray>("line");
        // The refusal is expected to name the command, except for a quoted first word, which gives
        // an empty name.
        QTest::addColumn<QString>("cmd");
        QTest::newRow("unknown word") << QByteArray("frobnicate -now") << "frobnicate";
        QTest::newRow("unterminated quote") << QByteArray("scan -file \"Scan_9") << "scan";
        QTest::newRow("quoted word") << QByteArray("\"serialno\"") << "";
        QTest::newRow("qvs without request") << QByteArray("qvs -path \"a\" -file \"b\"") << "qvs";
        // No space stands between the closing quote and "-point" here or in the next row, so both
        // also cover that spelling.
        QTest::newRow("qvs point without angles") << QByteArray("qvs -path \"a\" -file \"b\"-point") << "qvs";
        QTest::newRow("qvs angle out of range")
            << QByteArray("qvs -path \"a\" -file \"b\"-point -azi \"400\" -ele \"10\"") << "qvs";
        QTest::newRow("unknown config") << QByteArray("config colour") << "config";
        QTest::newRow("unit not offered") << QByteArray("config unit \"kelvin\"") << "config";
        QTest::newRow("empty unit") << QByteArray("config unit \"\"") << "config";
        QTest::newRow("temperature not offered") << QByteArray("config temperature \"k\"") << "config";
        QTest::newRow("impossible clock") << QByteArray("clock -date 32.13.2020 -time 25.61.00") << "clock";
        // This command and the abort below are known words that fail by state: no scan has been
        // started in the new simulator.
        QTest::newRow("pause while idle") << QByteArray("scanpause") << "scanpause";
        QTest::newRow("abort while idle") << QByteArray("abort") << "abort";
        QTest::newRow("answer without a box") << QByteArray("answer ignore") << "answer";
        // The bytes ff and fe are not valid UTF-8 and turn into one U+FFFD apiece; the control
        // characters 1 and 2, which XML 1.0 cannot carry, are absent from the expected name.
        QTest::newRow("binary") << QByteArray("\x01\x02\xff\xfe") << QStringLiteral("\uFFFD\uFFFD");
    }

    void badLinesGetANonZeroErr()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, cmd);
        const QDomDocument reply = ask(line);
        QVERIFY(!reply.isNull());
        QCOMPARE(attributeAt(reply, "ret", "cmd"), cmd);
        QVERIFY(attributeAt(reply, "ret", "err") != QLatin1String("0"));
        // A missing attribute reads as "", which also differs from "0", so the check above would
        // pass without this one.
        QVERIFY(!attributeAt(reply, "ret", "err").isEmpty());
        QVERIFY(!ask("serialno").isNull()); // still serving
    }

    void overlongLineIsRefusedAndTheConnectionServesOn()
    {
        // Written past send() so that no line end follows: the refusal has to come while the
        // 204800 bytes are still an open line.
        client->socket.write(QByteArray(200 * 1024, 'x'));
        QVERIFY(client->waitArrivals(1));
        QCOMPARE(textAt(parseMessage(client->arrivals.first()), "event/error"),
                 QStringLiteral("line too long"));
        client->send(QByteArray(1000, 'y')); // the end of the long line is dropped with it
        // If the tail had been answered as a command, its reply would be the next arrival and the
        // cmd check would fail.
        const QDomDocument reply = ask("serialno");
        QCOMPARE(attributeAt(reply, "ret", "cmd"), QStringLiteral("serialno"));
        QVERIFY(!sim->record()->commandLines().contains(QString(1000, 'y')));
    }

    void blankLinesAndCarriageReturnsAreTolerated()
    {
        client->send("");
        // The line ends in "\r\n" on the wire; the carriage return must not become part of the
        // command word.
        const QDomDocument reply = ask("serialno\r");
        QCOMPARE(attributeAt(reply, "ret", "cmd"), QStringLiteral("serialno"));
        // One arrival for two lines: the blank one got no reply.
        QCOMPARE(client->arrivals.size(), 1);
    }

    void recordKeepsLinesWithTimesAndConnections()
    {
        ask("serialno");
        // Becomes connection 2, as the fixture's client was the first. The order of the requests,
        // 1, 2, 1, shows that entries are kept by time and not grouped by connection.
        CommandClient second;
        QVERIFY(second.connectTo(sim->commandPort()));
        second.ask("info");
        ask("version");
        const QList<SimRecord::Entry> entries = sim->record()->entries(SimRecord::Channel::Command);
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).text, QStringLiteral("serialno"));
        QCOMPARE(entries.at(1).connection, 2);
        QCOMPARE(entries.at(2).connection, 1);
        // Equal times are allowed, since two requests can fall within one millisecond.
        QVERIFY(entries.at(0).msecsSinceEpoch <= entries.at(2).msecsSinceEpoch);
        QVERIFY(entries.at(0).elapsedMs >= 0);
        sim->record()->clear();
        QVERIFY(sim->record()->commandLines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_CommandServer)
#include "tst_CommandServer.moc"
