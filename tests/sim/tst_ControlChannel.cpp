/*
 * Hands text lines to ControlChannel::execute() and checks what they change in the simulator
 * behind it: the fault rules, the scanner model or the messages a connected client receives. The
 * answer's first word tells whether a line was accepted, and the tests compare little more than
 * that word. A stored fault rule is seen by taking it from the simulator's faults with a made-up
 * command line, which uses it up. Simulator and channel are built anew before each test, so lines
 * add up only within one test.
 */
#include "support/SimClient.h"
#include "support/SimFixture.h"

#include "ControlChannel.h"

#include <QTest>

// Control lines switch the same faults as the C++ interface.
class tst_ControlChannel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScannerSimulator> sim;
    // Built on *sim and therefore declared after it, so that it is destroyed first.
    std::unique_ptr<ControlChannel> control;

private Q_SLOTS:
    void init()
    {
        sim = startSimulator();
        QVERIFY(sim->isRunning());
        control = std::make_unique<ControlChannel>(*sim);
    }

    void replyFaultLinesAddTheirRule_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<SimFaults::Reply>("fault");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("joinWith");
        // The words are the pieces, the delay in ms, the command and the number of replies.
        QTest::newRow("fragment") << "fragment 4 25 info 2" << SimFaults::Reply::Fragment << "info" << 2
                                  << "";
        // Without further words the rule matches any command and lasts for one reply.
        QTest::newRow("coalesce any") << "coalesce" << SimFaults::Reply::Coalesce << "" << 1 << "";
        // The star stands for any command where a count has to follow, and is stored as an empty
        // command.
        QTest::newRow("truncate star") << "truncate * 3" << SimFaults::Reply::Truncate << "" << 3 << "";
        QTest::newRow("malformed") << "malformed version" << SimFaults::Reply::Malformed << "version" << 1
                                   << "";
        QTest::newRow("silence forever")
            << "silence userstatus -1" << SimFaults::Reply::Silence << "userstatus" << -1 << "";
        QTest::newRow("drop on") << "drop-on support" << SimFaults::Reply::Drop << "support" << 1 << "";
        // The quotes keep two words together as one command; bare, the second word would be read
        // as the count.
        QTest::newRow("the start of a line") << "silence \"config temperature\" 2"
                                             << SimFaults::Reply::Silence << "config temperature" << 2 << "";
        // Everything after "with" is the joined message, spaces included, and is handed on
        // unchanged.
        QTest::newRow("coalesce with a message box")
            << "coalesce status with messagebox Error retry,abort 317 Mirror dusty"
            << SimFaults::Reply::Coalesce << "status" << 1 << "messagebox Error retry,abort 317 Mirror dusty";
        QTest::newRow("coalesce with the answer to a line")
            << "coalesce \"config unit\" 3 with reply config temperature" << SimFaults::Reply::Coalesce
            << "config unit" << 3 << "reply config temperature";
    }

    void replyFaultLinesAddTheirRule()
    {
        QFETCH(QString, line);
        QFETCH(SimFaults::Reply, fault);
        QFETCH(QString, command);
        QFETCH(int, times);
        QFETCH(QString, joinWith);
        QVERIFY(control->execute(line).startsWith("ok"));
        SimFaults::ReplyRule rule;
        // The added " -x" shows that a rule matches the start of a line and not only the bare
        // command. A rule without a command is tried with a word that no row names.
        QVERIFY(sim->faults()->takeReplyFault(command.isEmpty() ? "anything" : command + " -x", &rule));
        QCOMPARE(rule.fault, fault);
        QCOMPARE(rule.command, command);
        // This is the count as given on the line, not what is left after the rule was taken once.
        QCOMPARE(rule.times, times);
        QCOMPARE(rule.joinWith, joinWith);
        // Pieces and delay come from the line for this fault only, so the other rows do not look
        // at them.
        if (fault == SimFaults::Reply::Fragment) {
            QCOMPARE(rule.pieces, 4);
            QCOMPARE(rule.delayMs, 25);
        }
    }

    // One long session on a single simulator, in which the order matters: a scan must be started
    // before its state and its end can be asked for, and a fault must be set before it can be
    // taken or cleared.
    void scannerLinesActOnTheModel()
    {
        QVERIFY(control->execute("firmware 8.6.3").startsWith("ok"));
        QCOMPARE(sim->model()->firmware(), QStringLiteral("8.6.3"));
        QVERIFY(control->execute("usb 2 on").startsWith("ok"));
        QVERIFY(sim->model()->drive("usb2").mounted);
        QVERIFY(control->execute("usb 1 off").startsWith("ok"));
        QVERIFY(!sim->model()->drive("usb1").mounted);
        QVERIFY(control->execute("battery 12").startsWith("ok"));
        QCOMPARE(sim->model()->batteryPercent(), 12);
        QVERIFY(control->execute("scan-duration 0").startsWith("ok"));
        QVERIFY(control->execute("scan-start").startsWith("ok scanning"));
        // Even with a duration of 0 the scan is still running here; the scan-end line is what
        // finishes it.
        QVERIFY(control->execute("state").startsWith("state scanning progress"));
        QVERIFY(control->execute("scan-end").startsWith("ok finished"));
        // The path is the rest of the line, so a space in it needs no quotes.
        QVERIFY(control->execute("ftp-fail 550 /Scans/a b.png").startsWith("ok"));
        QCOMPARE(sim->faults()->ftpPathFault("/Scans/a b.png"), 550);
        QVERIFY(control->execute("ftp-ok /Scans/a b.png").startsWith("ok"));
        // A result of 0 means that no fault is set for the path.
        QCOMPARE(sim->faults()->ftpPathFault("/Scans/a b.png"), 0);
        QVERIFY(control->execute("ftp-cut 1000 /x.png").startsWith("ok"));
        QCOMPARE(sim->faults()->takeTransferCut("/x.png"), 1000);
        // The step may be written in small letters and is found as RETR. The count of 2 covers two
        // takes, and the third gives nothing.
        QVERIFY(control->execute("ftp-step drop-during retr 2").startsWith("ok"));
        QCOMPARE(sim->faults()->takeFtpStepFault("RETR"), SimFaults::FtpStep::DropDuring);
        QCOMPARE(sim->faults()->takeFtpStepFault("RETR"), SimFaults::FtpStep::DropDuring);
        QVERIFY(!sim->faults()->takeFtpStepFault("RETR"));
        // This rule would catch the "info" tried below, so finding none proves that the faults
        // were cleared.
        QVERIFY(control->execute("silence").startsWith("ok"));
        QVERIFY(control->execute("clear-faults").startsWith("ok"));
        SimFaults::ReplyRule rule;
        QVERIFY(!sim->faults()->takeReplyFault("info", &rule));
    }

    void scanSettingsVariantsReachTheReplies()
    {
        CommandClient client;
        QVERIFY(client.connectTo(sim->commandPort()));
        QVERIFY(control->execute("resolutions gaps").startsWith("ok"));
        // Commas part the cameras, and the spaces within a name are kept up to the reply.
        QVERIFY(control->execute("cameras x-eye + glowfill,ext-eye").startsWith("ok"));
        QVERIFY(control->execute("tcameras 0,1").startsWith("ok"));
        QVERIFY(control->execute("compensator off").startsWith("ok"));
        QVERIFY(control->execute("show-add off").startsWith("ok"));

        // The finest resolution of the gaps list offers High alone.
        const QDomDocument resolutions = parseMessage(client.ask("resolutions"));
        const QDomNodeList entries = resolutions.elementsByTagName("resolution");
        QStringList finest;
        // Gathers the quality of each entry named 1/2, as a resolution has one entry per quality;
        // comparing the whole list shows that there is no second one.
        for (int i = 0; i < entries.size(); ++i) {
            const QDomElement e = entries.at(i).toElement();
            if (e.attribute("name") == "1/2")
                finest << e.attribute("quality");
        }
        QCOMPARE(finest, QStringList{"h"});
        const QDomDocument support = parseMessage(client.ask("support"));
        QCOMPARE(textAt(support, "ret/support/camera"), QStringLiteral("x-eye + glowfill,ext-eye"));
        QCOMPARE(textAt(support, "ret/support/tcamera"), QStringLiteral("0,1"));
        QCOMPARE(textAt(parseMessage(client.ask("info")), "ret/info/compensator"), QStringLiteral("0"));
        QCOMPARE(textAt(parseMessage(client.ask("config scan_show_add")), "ret/config"), QStringLiteral("0"));

        QCOMPARE(control->execute("scan-options"), QStringLiteral("(no scan started)"));
        client.ask("scan -file \"S_1\" -resolution h -quality h -comment \"a b\" -memorize");
        // The options come back sorted by name, not in the order sent. Quotes are gone from the
        // values, and an option without a value, such as -memorize, ends in a bare equals sign.
        QCOMPARE(control->execute("scan-options"),
                 QStringLiteral("comment=a b\nfile=S_1\nmemorize=\nquality=h\nresolution=h"));
    }

    void eventLinesReachTheClient()
    {
        CommandClient client;
        QVERIFY(client.connectTo(sim->commandPort()));
        // Events go to clients the simulator has already taken on; sent earlier, the first of them
        // could be lost.
        QTRY_COMPARE(sim->commandConnectionCount(), 1);
        // After the title come the buttons, the number and the text, which runs to the end of the
        // line.
        QVERIFY(control->execute("messagebox Error ok,abort 42 Lid is open").startsWith("ok"));
        QVERIFY(control->execute("error ignored").startsWith("ok"));
        QVERIFY(control->execute("scan-event available").startsWith("ok"));
        // The three messages are read by position below, so they must arrive in the order of the
        // lines and in a chunk each.
        QVERIFY(client.waitArrivals(3));
        const QDomDocument box = parseMessage(client.arrivals.at(0));
        QCOMPARE(attributeAt(box, "messagebox", "act"), QStringLiteral("ok,abort"));
        QCOMPARE(attributeAt(box, "messagebox", "err"), QStringLiteral("42"));
        QCOMPARE(textAt(box, "messagebox"), QStringLiteral("Lid is open"));
        QCOMPARE(textAt(parseMessage(client.arrivals.at(1)), "event/error"), QStringLiteral("ignored"));
        QCOMPARE(textAt(parseMessage(client.arrivals.at(2)), "event/scan"), QStringLiteral("available"));
        client.ask("serialno");
        QVERIFY(control->execute("record").contains("command#1 serialno"));
        // Closes the connection at once, whereas drop-on waits for a command.
        QVERIFY(control->execute("drop").startsWith("ok"));
        QTRY_COMPARE(client.socket.state(), QAbstractSocket::UnconnectedState);
    }

    void malformedLinesAreRefused_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("unknown") << "explode";
        QTest::newRow("fragment without delay") << "fragment 3";
        QTest::newRow("fragment zero pieces") << "fragment 0 10";
        // The C++ interface takes a count of 0 as nothing to do, but on a control line it is an
        // error.
        QTest::newRow("times zero") << "silence info 0";
        QTest::newRow("times not a number") << "silence info often";
        QTest::newRow("extra word") << "truncate info 1 more";
        QTest::newRow("unclosed quote") << "silence \"config unit 2";
        // Only coalesce can carry a joined message, so "with" is an error after another fault.
        QTest::newRow("a join for another fault") << "silence info with status";
        QTest::newRow("an unknown join") << "coalesce info with fireworks";
        QTest::newRow("usb 3") << "usb 3 on";
        QTest::newRow("usb maybe") << "usb 1 maybe";
        QTest::newRow("ftp code") << "ftp-fail 404 /a";
        QTest::newRow("box without text") << "messagebox Error ok 1";
        // One above the highest percentage.
        QTest::newRow("battery high") << "battery 101";
        QTest::newRow("negative cut") << "ftp-cut -5";
        QTest::newRow("unknown FTP step fault") << "ftp-step stall LIST";
        QTest::newRow("FTP step without a step") << "ftp-step drop";
        QTest::newRow("negative duration") << "scan-duration -1";
        QTest::newRow("unknown resolution list") << "resolutions coarse";
        QTest::newRow("compensator maybe") << "compensator maybe";
    }

    void malformedLinesAreRefused()
    {
        QFETCH(QString, line);
        QVERIFY(control->execute(line).startsWith("error"));
        SimFaults::ReplyRule rule;
        // A refused line must leave nothing behind: had "silence info often" stored a rule before
        // its count was read, "info" would be caught here.
        QVERIFY(!sim->faults()->takeReplyFault("info", &rule));
    }

    void helpNamesEveryCommand()
    {
        const QString help = control->execute("help");
        // The two leading spaces tie the match to an indented entry, so a verb that merely occurs
        // in a running sentence does not count.
        for (const char *verb :
             {"state",    "messagebox",  "error",        "scan-event",  "scan-start",  "scan-end",
              "fragment", "coalesce",    "truncate",     "malformed",   "silence",     "drop-on",
              "drop",     "firmware",    "usb",          "battery",     "ftp-fail",    "ftp-ok",
              "ftp-cut",  "record",      "clear-faults", "quit",        "resolutions", "cameras",
              "tcameras", "compensator", "show-add",     "scan-options"})
            QVERIFY2(help.contains(QLatin1String("  ") + QLatin1String(verb)), verb);
        // A blank line is not an error and gets an empty answer.
        QCOMPARE(control->execute("   "), QString());
    }
};

QTEST_GUILESS_MAIN(tst_ControlChannel)
#include "tst_ControlChannel.moc"
