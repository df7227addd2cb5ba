/*
 * Drives a simulated scanner through its command port and checks the XML replies, the files on its
 * drives and the state of its model. init() gives each test a new simulator and one connected
 * client, so names, labels and settings never carry over. Replies and unsolicited messages land in
 * the same client->arrivals list in order of arrival, so a test waiting for an event first notes
 * the list's size. Scans end by their timer, by finishScan() where the timing does not matter, or
 * by a key or command.
 */
#include "support/SimClient.h"
#include "support/SimFixture.h"
#include "support/TimerWindow.h"

#include <QFileInfo>
#include <QTest>

// A scan's life over the command port, the scanner's message boxes, labels and config.
class tst_ScanCommands : public QObject
{
    Q_OBJECT

private:
    // Long enough to question and pause a scan while it runs, short enough to wait for its end in
    // a test.
    static constexpr int kScanMs = 600;

    // Declared before the client: members are destroyed in reverse order, so the client goes first
    // here too.
    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<CommandClient> client;

    QDomDocument ask(const QByteArray &line) { return parseMessage(client->ask(line)); }
    // The code stays text on purpose: "0" means accepted, and an empty attribute cannot pass for
    // it as it would after toInt().
    QString err(const QByteArray &line) { return attributeAt(ask(line), "ret", "err"); }

    // The full scan line as the app writes it.
    static QByteArray scanLine(const QByteArray &file, const QByteArray &extra = {})
    {
        // The extra options go in before -memorize and must bring their own leading space, as in "
        // -drive usb1". Two options have no value here: -compensator and -preview are each
        // followed by a second space and the next option.
        return "scan -file \"" + file +
               "\" -path \"Projects/Site_A\" -project \"Site_A\" -resolution d -quality n -camera x-eye "
               "-cameraparam \"Normal\" -tcam 1 -compensator  -preview  -operator \"Ann\" -scanpos \"7\" "
               "-comment \"north wall\" -uservalues \"k=v\"" +
               extra + " -memorize -panowidth 1200 -ctrl \"Linux Debian 12 App-1.1.4\"";
    }

private Q_SLOTS:
    void init()
    {
        sim = startSimulator();
        // QVERIFY leaves init() on failure, so the port is only asked of a simulator that runs.
        QVERIFY(sim->isRunning());
        sim->model()->setScanDurationMs(kScanMs);
        client = std::make_unique<CommandClient>();
        QVERIFY(client->connectTo(sim->commandPort()));
    }

    void cleanup()
    {
        // The client hangs up while its server still exists; the other order would pull the
        // simulator away from under an open connection.
        client.reset();
        sim.reset();
    }

    // Follows one scan through Scanning, Paused, Scanning and Finished. The model's state is
    // compared beside the replies, so a wrong reply can be told from a wrong state.
    void scanRunsPausesResumesAndFinishes()
    {
        QCOMPARE(err(scanLine("Scan_007")), QStringLiteral("0"));
        QCOMPARE(sim->model()->state(), ScannerModel::State::Scanning);

        QDomDocument prg = ask("prg");
        QVERIFY(attributeAt(prg, "ret/prg", "step").toInt() > 0);
        QCOMPARE(attributeAt(prg, "ret/prg", "running"), QStringLiteral("1"));
        QVERIFY(!attributeAt(prg, "ret/prg", "info").isEmpty());
        // The status code is 2 while scanning, 5 while paused, 1 once after the end and 0 when
        // idle.
        QCOMPARE(textAt(ask("userstatus -all"), "ret/status"), QStringLiteral("2"));
        QCOMPARE(textAt(ask("check"), "ret"), QStringLiteral("<Scan in progress>"));
        QCOMPARE(err(scanLine("Scan_008")), QStringLiteral("1")); // one scan at a time

        QCOMPARE(err("scanpause"), QStringLiteral("0"));
        QCOMPARE(sim->model()->state(), ScannerModel::State::Paused);
        QCOMPARE(textAt(ask("status"), "ret/status"), QStringLiteral("5"));
        // Kept to show that the progress itself stands still, not just that the state reads
        // Paused.
        const int pausedAt = sim->model()->progress();
        QVERIFY(waitPastInterval(kScanMs)); // past the whole scan: a paused scan does not end
        QCOMPARE(sim->model()->state(), ScannerModel::State::Paused);
        QCOMPARE(sim->model()->progress(), pausedAt);
        QCOMPARE(attributeAt(ask("prg"), "ret/prg", "pause"), QStringLiteral("1"));

        // The same command toggles: sent to a paused scan, it resumes it.
        QCOMPARE(err("scanpause"), QStringLiteral("0"));
        QCOMPARE(sim->model()->state(), ScannerModel::State::Scanning);
        // Less than kScanMs is left to run, so 3000 ms leaves ample room for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(sim->model()->state(), ScannerModel::State::Finished, 3000);

        prg = ask("prg");
        // A step of -1 says that no scan is under way; while one runs the step is above 0.
        QCOMPARE(attributeAt(prg, "ret/prg", "step"), QStringLiteral("-1"));
        // The end is reported once by the status code, then the scanner is idle again.
        QCOMPARE(textAt(ask("status"), "ret/status"), QStringLiteral("1"));
        // Asked through another command, to show that the one-time 1 is used up for userstatus as
        // well.
        QCOMPARE(textAt(ask("userstatus -all"), "ret/status"), QStringLiteral("0"));
        QCOMPARE(textAt(ask("check"), "ret"), QStringLiteral("<System ready>"));

        const QDomDocument result = ask("scanresult");
        QCOMPARE(textAt(result, "ret/scanresult/drive"), QStringLiteral("intern"));
        QCOMPARE(textAt(result, "ret/scanresult/path"), QStringLiteral("Projects/Site_A"));
        // Still Scan_007: the refused Scan_008 has not replaced the running scan's name.
        QCOMPARE(textAt(result, "ret/scanresult/scans/scan"), QStringLiteral("Scan_007"));
        // The scan line names no drive, so the files are expected on the internal one, with -path
        // taken from that drive's root.
        const QString folder = sim->drivePath("intern") + "/Projects/Site_A/";
        QVERIFY(QFileInfo::exists(folder + "Scan_007.qvs"));
        QVERIFY(QFileInfo::exists(folder + ".temp/Scan_007.pano360rf.preview.png"));
    }

    // The settings change in two steps. Starting the scan stores the line's own values as the next
    // ones; ending it moves them to the last ones and counts up. So filenext goes from Scan_007 to
    // Scan_008, file becomes Scan_007, and the position goes from 7 to 8 in the same way.
    void memorizeStoresTheScanLinesSettings()
    {
        QCOMPARE(err(scanLine("Scan_007", " -drive usb1")), QStringLiteral("0"));
        QDomDocument settings = ask("usersettings -user");
        QCOMPARE(textAt(settings, "ret/usersettings/filenext"), QStringLiteral("Scan_007"));
        QCOMPARE(textAt(settings, "ret/usersettings/drive"), QStringLiteral("usb1"));
        QCOMPARE(textAt(settings, "ret/usersettings/username"), QStringLiteral("Ann"));
        QCOMPARE(textAt(settings, "ret/usersettings/positionnext"), QStringLiteral("7"));
        QCOMPARE(textAt(settings, "ret/usersettings/comment"), QStringLiteral("north wall"));
        QCOMPARE(textAt(settings, "ret/usersettings/add"), QStringLiteral("k=v"));
        QCOMPARE(textAt(settings, "ret/usersettings/tcamera"), QStringLiteral("1"));
        // Comes from the bare -compensator option; the glowfill test's line lacks it and gets 0.
        QCOMPARE(textAt(settings, "ret/usersettings/uselevel"), QStringLiteral("1"));
        // Ends the scan at once instead of waiting for the timer.
        sim->model()->finishScan();
        settings = ask("usersettings -user");
        QCOMPARE(textAt(settings, "ret/usersettings/file"), QStringLiteral("Scan_007"));
        QCOMPARE(textAt(settings, "ret/usersettings/filenext"), QStringLiteral("Scan_008"));
        QCOMPARE(textAt(settings, "ret/usersettings/position"), QStringLiteral("7"));
        QCOMPARE(textAt(settings, "ret/usersettings/positionnext"), QStringLiteral("8"));
        // The -drive option decides where the file goes, not just what the settings say.
        QVERIFY(QFileInfo::exists(sim->drivePath("usb1") + "/Projects/Site_A/Scan_007.qvs"));
    }

    // Two options become one stored value: -camera xeye with the bare -glowfill is kept as "x-eye
    // + glowfill", which is also spelled differently from the name sent.
    void glowfillCameraIsStoredUnderItsId()
    {
        QCOMPARE(
            err("scan -file \"A_1\" -resolution d -quality n -camera xeye -glowfill -cameraparam \"Bright\" "
                "-preview  -memorize -panowidth 1200"),
            QStringLiteral("0"));
        const QDomDocument settings = ask("usersettings -user");
        QCOMPARE(textAt(settings, "ret/usersettings/cameratyp"), QStringLiteral("x-eye + glowfill"));
        QCOMPARE(textAt(settings, "ret/usersettings/cameraparam"), QStringLiteral("Bright"));
        QCOMPARE(textAt(settings, "ret/usersettings/uselevel"), QStringLiteral("0"));
        // Without -path in the line, an empty path is memorized.
        QCOMPARE(textAt(settings, "ret/usersettings/path"), QString());
    }

    // This line carries -parent and no -memorize, and neither its start nor its end may touch the
    // settings, not even the count in filenext.
    void areaScanLeavesTheUserSettingsAlone()
    {
        const QMap<QString, QString> before = sim->model()->userSettings();
        QCOMPARE(
            err("scan -file \"Scan_002_selection_1700000000000\" -path \"Projects/Site_A\" -resolution h "
                "-quality n -preview  -parent \"Scan_002\" -lfrom 10.00 -lto 20.00 -hfrom1 30.00 -hto1 40.00"
                "  -panowidth 1200 -ctrl \"Linux Debian 12 App-1.1.4\""),
            QStringLiteral("0"));
        sim->model()->finishScan();
        // Compares the whole map, so a change to any key fails the test.
        QCOMPARE(sim->model()->userSettings(), before);
        // Shows that the scan did end and was recorded; otherwise unchanged settings would prove
        // little.
        QCOMPARE(sim->model()->lastScan().scan, QStringLiteral("Scan_002_selection_1700000000000"));
    }

    void emptyFileTakesTheNextName()
    {
        // Here -file is followed directly by the next option. An empty name is no error: the
        // stored next name is used, Scan_003, because a new simulator has Scan_002 as its last
        // scan.
        QCOMPARE(err("scan -file  -resolution d -quality n -preview  -memorize -panowidth 1200"),
                 QStringLiteral("0"));
        sim->model()->finishScan();
        QCOMPARE(sim->model()->lastScan().scan, QStringLiteral("Scan_003"));
        QCOMPARE(sim->model()->userSetting("filenext"), QStringLiteral("Scan_004"));
    }

    // Only the last number in a name counts up. It keeps its leading zeros (009 to 010), gains a
    // digit when it overflows (99 to 100), and a name without a number gets _1.
    void nextNameCountsUp_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("next");
        QTest::newRow("keeps the width") << "Scan_009"
                                         << "Scan_010";
        QTest::newRow("grows the width") << "Scan_99"
                                         << "Scan_100";
        QTest::newRow("last number only") << "A1B2"
                                          << "A1B3";
        QTest::newRow("no number") << "Room"
                                   << "Room_1";
    }

    void nextNameCountsUp()
    {
        QFETCH(QString, file);
        QFETCH(QString, next);
        QCOMPARE(err("scan -file \"" + file.toUtf8() + "\" -resolution d -quality n -preview  -memorize"),
                 QStringLiteral("0"));
        // Needed before reading filenext, which holds the scan's own name until the scan has
        // ended.
        sim->model()->finishScan();
        QCOMPARE(sim->model()->userSetting("filenext"), next);
    }

    // Each line is meant to be refused for the one reason its row names; the other options are
    // valid.
    void refusedScans_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("drive not mounted")
            << QByteArray("scan -file \"S\" -resolution d -quality n -drive usb2");
        // An empty drive is refused, unlike an empty -file, which falls back to the next name.
        QTest::newRow("empty drive") << QByteArray(
            "scan -file \"S\" -resolution d -quality n -preview  -drive  -operator \"A\"");
        QTest::newRow("unknown resolution") << QByteArray("scan -file \"S\" -resolution z -quality n");
        QTest::newRow("unknown quality") << QByteArray("scan -file \"S\" -resolution d -quality 9");
        QTest::newRow("path climbs out")
            << QByteArray("scan -file \"S\" -path \"../../etc\" -resolution d -quality n");
        QTest::newRow("absolute path")
            << QByteArray("scan -file \"S\" -path \"/etc\" -resolution d -quality n");
        QTest::newRow("file with slash") << QByteArray("scan -file \"a/b\" -resolution d -quality n");
        QTest::newRow("hidden file") << QByteArray("scan -file \".S\" -resolution d -quality n");
        // The hex escape ends at the backslash that follows; a hex digit placed right after it
        // would be read as part of the escape.
        QTest::newRow("control character") << QByteArray("scan -file \"S\x01\" -resolution d -quality n");
    }

    void refusedScans()
    {
        QFETCH(QByteArray, line);
        const QDomDocument reply = ask(line);
        QCOMPARE(attributeAt(reply, "ret", "err"), QStringLiteral("1"));
        QVERIFY(!attributeAt(reply, "ret", "msg").isEmpty());
        // A refusal must come before anything starts, so the state is still Idle.
        QCOMPARE(sim->model()->state(), ScannerModel::State::Idle);
    }

    void abortEndsTheScanWithAnAbortedEvent()
    {
        QCOMPARE(err(scanLine("Scan_007")), QStringLiteral("0"));
        const QDomDocument reply = ask("abort");
        QCOMPARE(attributeAt(reply, "ret", "err"), QStringLiteral("0"));
        // The reply to abort carries an event element beside ret, so both are read from the one
        // message.
        QCOMPARE(textAt(reply, "event/error"), QStringLiteral("aborted"));
        QCOMPARE(sim->model()->state(), ScannerModel::State::Aborted);
        QCOMPARE(attributeAt(ask("prg"), "ret/prg", "step"), QStringLiteral("-1"));
        // Ready again, reported once, as after a finished scan.
        QCOMPARE(textAt(ask("status"), "ret/status"), QStringLiteral("1"));
        QCOMPARE(textAt(ask("status"), "ret/status"), QStringLiteral("0"));
        // Scan_002 is the last scan a new simulator starts with.
        QCOMPARE(sim->model()->lastScan().scan, QStringLiteral("Scan_002")); // nothing was stored
        QVERIFY(!QFileInfo::exists(sim->drivePath("intern") + "/Projects/Site_A/Scan_007.qvs"));
    }

    // Answers may be words or a number. In this protocol 3 means retry, although retry stands
    // first in the box's own list of buttons.
    void messageBoxIsSettledByTheAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("word");
        QTest::addColumn<ScannerModel::State>("stateAfter");
        QTest::newRow("ignore") << QByteArray("answer ignore") << "ignored" << ScannerModel::State::Scanning;
        QTest::newRow("abort") << QByteArray("answer abort") << "aborted" << ScannerModel::State::Aborted;
        QTest::newRow("retry") << QByteArray("answer 3") << "retried" << ScannerModel::State::Scanning;
    }

    // A box pauses the running scan, and the answer decides how it goes on: ignore and retry
    // resume it, abort ends it.
    void messageBoxIsSettledByTheAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, word);
        QFETCH(ScannerModel::State, stateAfter);
        QCOMPARE(err(scanLine("Scan_007")), QStringLiteral("0"));
        // Two rows expect Scanning after the answer, so the time set in init() must not run out
        // during the exchange.
        sim->model()->setScanDurationMs(0);
        // The scan's reply is already in the list, so the box will arrive at index before.
        const int before = int(client->arrivals.size());
        // The angle brackets and the ampersand check that the text is escaped on the way out and
        // comes back unchanged.
        sim->raiseMessageBox({"Warning", "retry,ignore,abort", "317", "Mirror <dusty> & slow"});
        QVERIFY(client->waitArrivals(before + 1));
        const QDomDocument box = parseMessage(client->arrivals.at(before));
        QCOMPARE(attributeAt(box, "messagebox", "typ"), QStringLiteral("Warning"));
        QCOMPARE(attributeAt(box, "messagebox", "act"), QStringLiteral("retry,ignore,abort"));
        QCOMPARE(attributeAt(box, "messagebox", "err"), QStringLiteral("317"));
        QCOMPARE(textAt(box, "messagebox"), QStringLiteral("Mirror <dusty> & slow"));
        QVERIFY(sim->model()->hasMessageBox());
        QCOMPARE(sim->model()->state(), ScannerModel::State::Paused); // held until answered

        const QDomDocument reply = ask(answer);
        QCOMPARE(attributeAt(reply, "ret", "cmd"), QStringLiteral("answer"));
        QCOMPARE(textAt(reply, "event/error"), word);
        QVERIFY(!sim->model()->hasMessageBox());
        QCOMPARE(sim->model()->state(), stateAfter);
        // Any code but 0 will do here; what matters is that a box can be answered only once.
        QVERIFY(attributeAt(ask(answer), "ret", "err") != QLatin1String("0")); // settled already
    }

    void unsolicitedMessagesArriveApart()
    {
        // A client may see its connection as made before the server has accepted it. Other tests
        // send a command first and wait for the reply; here the simulator speaks first, so the
        // connection must be counted before.
        QTRY_COMPARE(sim->commandConnectionCount(), 1);
        sim->sendScanEvent("available");
        sim->sendErrorEvent("yes");
        sim->raiseMessageBox({});
        QVERIFY(client->waitArrivals(3));
        // A reply goes after every message queued before it: no piece of the three is still to come.
        QCOMPARE(textAt(parseMessage(client->ask("check")), "ret"), QStringLiteral("<System ready>"));
        // Three messages and the reply to check: two messages run together, or one split, would
        // give another count.
        QCOMPARE(client->arrivals.size(), 4);
        QCOMPARE(textAt(parseMessage(client->arrivals.at(0)), "event/scan"), QStringLiteral("available"));
        QCOMPARE(textAt(parseMessage(client->arrivals.at(1)), "event/error"), QStringLiteral("yes"));
        QVERIFY(hasElement(parseMessage(client->arrivals.at(2)), "messagebox"));
    }

    // Starts and ends a scan without any command, so the client learns of it only through the
    // status and the event.
    void scanAtTheScannersKeysIsSeenInTheStatus()
    {
        // Keeps the timer from ending the scan before endScanFromScanner() does.
        sim->model()->setScanDurationMs(0);
        sim->startScanFromScanner();
        QCOMPARE(textAt(ask("userstatus -all"), "ret/status"), QStringLiteral("2"));
        const int before = int(client->arrivals.size());
        sim->endScanFromScanner();
        QVERIFY(client->waitArrivals(before + 1));
        // This event comes without a "notify -fin", which a scan started over the port needs.
        QCOMPARE(textAt(parseMessage(client->arrivals.at(before)), "event/scan"), QStringLiteral("fin"));
        QCOMPARE(sim->model()->state(), ScannerModel::State::Finished);
        QCOMPARE(sim->model()->lastScan().scan, QStringLiteral("Scan_003"));
    }

    // Runs two scans, one before and one after "notify -fin", and expects an event for the second
    // only.
    void finishEventOnlyAfterNotify()
    {
        sim->model()->setScanDurationMs(100);
        QCOMPARE(err(scanLine("Scan_007")), QStringLiteral("0"));
        QTRY_COMPARE(sim->model()->state(), ScannerModel::State::Finished);
        // A reply goes after every message queued before it: a word of the end would come first.
        QCOMPARE(textAt(parseMessage(client->ask("check")), "ret"), QStringLiteral("<System ready>"));
        const int quiet = int(client->arrivals.size());
        QCOMPARE(err("notify -fin"), QStringLiteral("0"));
        QCOMPARE(err(scanLine("Scan_008")), QStringLiteral("0"));
        // Two replies come first, to notify and to the scan line, then the event. With quiet at 2
        // they take indexes 2 and 3, and the event is at 4.
        QVERIFY(client->waitArrivals(quiet + 3));
        QCOMPARE(textAt(parseMessage(client->arrivals.at(quiet + 2)), "event/scan"), QStringLiteral("fin"));
        QCOMPARE(quiet, 2); // the scan's reply and the check's: the first scan ended without a word
    }

    void labelsAreAddedListedAndDeletedPerScan()
    {
        // Ends at the closing quote, so each request adds its own option. Some follow after a
        // space and some directly, as in "-addlabel, and both forms must be understood.
        const QByteArray scan = "qvs -path \"Projects/Site_A\" -file \"Scan_002\"";
        QCOMPARE(ask(scan + " -labels").elementsByTagName("label").size(), 0);
        // A scan without labels still answers with the enclosing labels element.
        QVERIFY(hasElement(ask(scan + " -labels"), "ret/qvs/labels"));

        QDomDocument added = ask(scan + "-addlabel \"Door\" -azi \"90.00\" -ele \"225.00\"");
        QCOMPARE(textAt(added, "ret/qvs/point/valid"), QStringLiteral("1"));
        ask(scan + "-addlabel \"Window <2>\" -azi \"10.50\" -ele \"100.00\"");
        QDomDocument list = ask(scan + " -labels");
        const QDomNodeList labels = list.elementsByTagName("label");
        QCOMPARE(labels.size(), 2);
        const QDomElement first = labels.at(0).toElement();
        QCOMPARE(first.text(), QStringLiteral("Door"));
        QCOMPARE(first.attribute("azimuth"), QStringLiteral("90.00"));
        QCOMPARE(first.attribute("elevation"), QStringLiteral("225.00"));
        for (const char *attribute : {"col", "row", "line", "pixel"})
            QVERIFY(!first.attribute(attribute).isEmpty());
        QCOMPARE(labels.at(1).toElement().text(), QStringLiteral("Window <2>"));

        // Another scan keeps its own labels.
        QCOMPARE(
            ask("qvs -path \"Projects/Site_A\" -file \"Scan_001\" -labels").elementsByTagName("label").size(),
            0);

        // Indexes start at 0 and close up after a deletion: with two labels, deleting 1 leaves
        // one, so a second delete of 1 is past the end and refused. A negative index and one that
        // is no number are refused too, and 0 then removes the last label.
        QCOMPARE(attributeAt(ask(scan + "-dellabel -idx \"1\""), "ret", "err"), QStringLiteral("0"));
        QCOMPARE(ask(scan + " -labels").elementsByTagName("label").size(), 1);
        QCOMPARE(attributeAt(ask(scan + "-dellabel -idx \"1\""), "ret", "err"), QStringLiteral("1"));
        QCOMPARE(attributeAt(ask(scan + "-dellabel -idx \"-1\""), "ret", "err"), QStringLiteral("1"));
        QCOMPARE(attributeAt(ask(scan + "-dellabel -idx \"x\""), "ret", "err"), QStringLiteral("1"));
        QCOMPARE(attributeAt(ask(scan + "-dellabel -idx \"0\""), "ret", "err"), QStringLiteral("0"));
        QCOMPARE(ask(scan + " -labels").elementsByTagName("label").size(), 0);
    }

    // Elevation counts from straight down: 0 is down, 90 the horizon, 180 the zenith, and larger
    // values come down on the other side. So 355 is only 5 degrees from straight down and has no
    // point, while 225 is 45 degrees past the zenith.
    void pointsAndTheTripodShadow_data()
    {
        QTest::addColumn<QByteArray>("azimuth");
        QTest::addColumn<QByteArray>("elevation");
        QTest::addColumn<bool>("valid");
        QTest::newRow("horizon front") << QByteArray("0.00") << QByteArray("90.00") << true;
        QTest::newRow("zenith") << QByteArray("45.00") << QByteArray("180.00") << true;
        QTest::newRow("right face") << QByteArray("90.00") << QByteArray("225.00") << true;
        QTest::newRow("straight down") << QByteArray("0.00") << QByteArray("0.00") << false;
        QTest::newRow("down on the right face") << QByteArray("120.00") << QByteArray("355.00") << false;
    }

    void pointsAndTheTripodShadow()
    {
        QFETCH(QByteArray, azimuth);
        QFETCH(QByteArray, elevation);
        QFETCH(bool, valid);
        const QByteArray request = "qvs -path \"Scans\" -file \"Scan_001\"-point -azi \"" + azimuth +
                                   "\" -ele \"" + elevation + "\"";
        const QDomDocument reply = ask(request);
        QCOMPARE(attributeAt(reply, "ret", "cmd"), QStringLiteral("qvs"));
        if (!valid) {
            QCOMPARE(attributeAt(reply, "ret", "err"), QStringLiteral("100"));
            // A label in the shadow must fail as well: no point in the reply, and nothing added to
            // the model.
            QCOMPARE(ask("qvs -path \"Scans\" -file \"Scan_001\"-addlabel \"x\" -azi \"" + azimuth +
                         "\" -ele \"" + elevation + "\"")
                         .elementsByTagName("point")
                         .size(),
                     0);
            QCOMPARE(sim->model()->labels("Scans", "Scan_001").size(), 0);
            return;
        }
        QCOMPARE(textAt(reply, "ret/qvs/point/valid"), QStringLiteral("1"));
        const double x = textAt(reply, "ret/qvs/point/x").toDouble();
        const double y = textAt(reply, "ret/qvs/point/y").toDouble();
        const double z = textAt(reply, "ret/qvs/point/z").toDouble();
        // The coordinates are relative to the scanner, which stands inside a room of 10 by 8 by 3.
        QVERIFY(x >= -4 && x <= 6 && y >= -3 && y <= 5 && z >= -1.5 && z <= 1.5); // on the room's walls
        // Missing coordinates would read as 0, 0, 0 and pass the check above; this one catches
        // them.
        QVERIFY(x * x + y * y + z * z > 1);
    }

    // "foot + inch" has spaces in it, so it only survives if the quotes around the value are
    // respected.
    void configValuesAreSetAndReadBack_data()
    {
        QTest::addColumn<QByteArray>("idx");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("unit foot + inch") << QByteArray("unit") << QByteArray("foot + inch");
        QTest::newRow("unit yards") << QByteArray("unit") << QByteArray("yards");
        QTest::newRow("temperature f") << QByteArray("temperature") << QByteArray("f");
        QTest::newRow("language") << QByteArray("language") << QByteArray("de");
    }

    void configValuesAreSetAndReadBack()
    {
        QFETCH(QByteArray, idx);
        QFETCH(QByteArray, value);
        const QDomDocument set = ask("config " + idx + " \"" + value + "\"");
        QCOMPARE(attributeAt(set, "ret", "err"), QStringLiteral("0"));
        QCOMPARE(textAt(set, "ret/config"), QString::fromUtf8(value));
        // Asks again without a value: the reply to the set command could merely echo what was
        // sent.
        const QDomDocument get = ask("config " + idx);
        QCOMPARE(attributeAt(get, "ret/config", "idx"), QString::fromUtf8(idx));
        QCOMPARE(textAt(get, "ret/config"), QString::fromUtf8(value));
    }

    void clockIsSet()
    {
        const QDomDocument reply = ask("clock -date 10.07.2013 -time 09.07.02");
        QCOMPARE(textAt(reply, "ret/date"), QStringLiteral("10.07.2013"));
        // The date is sent day first, so 10.07.2013 is 10 July.
        const QDateTime expected(QDate(2013, 7, 10), QTime(9, 7, 2));
        // The clock may move on between setting and reading, so up to two seconds' difference is
        // allowed.
        QVERIFY(qAbs(sim->model()->clock().secsTo(expected)) <= 2);
    }

    void reportIsWrittenForTheSerialNumber()
    {
        const QString local = sim->drivePath("intern") + "/report/" + sim->model()->serial() + ".report";
        // A report has to be there already, and removing it proves that the one found later was
        // written by the command.
        QVERIFY(QFile::remove(local));
        const QDomDocument reply = ask("report");
        QCOMPARE(textAt(reply, "ret/report/file:rel"), "report/" + sim->model()->serial() + ".report");
        QVERIFY(textAt(reply, "ret/report/file:abs").endsWith(sim->model()->serial() + ".report"));
        // The size of a missing file is 0, so this checks both that the report exists and that it
        // has content.
        QVERIFY(QFileInfo(local).size() > 0);
    }

    void mountingAUsbDriveShowsInStatusAndMount()
    {
        sim->setDriveMounted("usb2", true);
        // The disks are told apart by position: 0 is the internal drive, 1 is usb1 and 2 is usb2.
        const QDomNodeList disks = ask("userstatus -all").elementsByTagName("disk");
        QCOMPARE(disks.at(2).firstChildElement("mounted").text(), QStringLiteral("1"));
        QCOMPARE(attributeAt(ask("mount"), "ret/mount/usb2", "mounted"), QStringLiteral("1"));
        sim->setDriveMounted("usb1", false);
        QCOMPARE(attributeAt(ask("mount"), "ret/mount/usb1", "mounted"), QStringLiteral("0"));
        QCOMPARE(ask("userstatus -all")
                     .elementsByTagName("disk")
                     .at(1)
                     .firstChildElement("free")
                     .text()
                     .toDouble(),
                 0.0);
        sim->setDriveMounted("intern", false); // the internal drive cannot be taken out
        QCOMPARE(ask("userstatus -all").elementsByTagName("disk").at(0).firstChildElement("mounted").text(),
                 QStringLiteral("1"));
    }
};

// Runs the tests with a QCoreApplication: timers and sockets need an event loop, but no display is
// required.
QTEST_GUILESS_MAIN(tst_ScanCommands)
#include "tst_ScanCommands.moc"
