/*
 * Checks the text that CommandWriter::write and answerLine produce, with no connection involved.
 * The tests of write hand it an order name, an argument, a ScannerData and a context, and look at
 * the returned Command: its kind, its line, its scan time and its clearsSubscan flag. Two builders
 * supply the scan settings, one bare and one with the options filled in, and table rows change
 * single fields of a fresh copy. Expected lines are spelled out with their double blanks, so a
 * moved or lost blank fails a row as well.
 */
#include "network/CommandWriter.h"

#include <QtTest>

namespace
{
// Fixed values keep the expected lines constant. The number comes back in the file name of an area
// scan, as in Scan_007_selection_1700000000123.
const CommandContext kContext{"Maker", "OS 7.1", "App-1.1.4", 1700000000123};
// The leading blank is part of the piece. The three texts of kContext share one pair of quotes, so
// their inner blanks do not split them.
const QString kIdentification = R"( -ctrl "Maker OS 7.1 App-1.1.4")";

// Options as the scanner's tokenizer sees them: words starting with "-" outside double quotes.
QStringList optionsOf(const QString &line)
{
    QStringList options;
    // Quoted text is skipped, not collected: for `-path "a -b" -x` the result is -path and -x.
    bool inQuotes = false;
    QString word;
    // The word is cleared even when it is no option, or a value such as the 20 after -lto would
    // run into the next word. A negative bound such as -5 is collected like an option, which does
    // not matter as long as two lines are compared by the same rule.
    auto flush = [&] {
        if (word.startsWith('-'))
            options << word;
        word.clear();
    };
    for (QChar c : line) {
        if (c == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && (c == ' ' || c == '\n'))
            flush();
        else if (!inQuotes)
            word += c;
    }
    // A last word with no blank or line break after it is still waiting here.
    flush();
    return options;
}

// The least that a scan line needs. Level 0 and drive "intern" are values for which the writer
// adds no option; leaving the drive empty would not do, because that still writes -drive.
ScannerData plainScanSettings()
{
    ScannerData data;
    data.usersettings.resolution = "4";
    data.usersettings.quality = "2";
    data.usersettings.uselevel = "0";
    data.usersettings.drive = "intern";
    return data;
}

// Adds the optional values to the plain settings. The current and the next name differ, as do the
// two positions, so a test can tell which one was used: startScan writes Scan_008 and 8,
// startScanArea writes Scan_007 and 7.
ScannerData fullScanSettings()
{
    ScannerData data = plainScanSettings();
    UsersettingsRecord &s = data.usersettings;
    s.file = "Scan_007";
    s.filenext = "Scan_008";
    s.path = "Projects/Hall";
    s.project = "Hall";
    s.cameratyp = "p-eye";
    s.cameraparam = "hdr 3";
    s.tcamera = "t1";
    s.uselevel = "1";
    s.drive = "usb1";
    s.username = "Ann Lee";
    s.position = "7";
    s.positionnext = "8";
    s.comment = "north wall";
    s.add = "a=1";
    // Together with level 1 this selects -compensator; without it the level would give -spirit.
    data.info.compensator = "1";
    // The area line takes its resolution from here, so it says h where the full scan says 4.
    data.localStore.subScan = "h";
    // The first four values become -lfrom, -lto, -hfrom1 and -hto1 in this order. startScanArea
    // yields no line unless this optional is set.
    data.subscan = SubscanRecord{"10.5", "20", "-5", "15.25", {}};
    return data;
}

using Field = QString UsersettingsRecord::*;
} // namespace

// QTest::addColumn and QFETCH carry these types through Qt's meta type system, which has to know
// them before the tables below use them.
Q_DECLARE_METATYPE(ScannerData)
Q_DECLARE_METATYPE(CommandContext)
Q_DECLARE_METATYPE(Command::Kind)

class TestCommandWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainOrders_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("line");
        // The cells are row name, order, argument and expected line. The name has a cell of its
        // own because checkQVS and setUnits occur twice and their rows must stay distinguishable
        // in the output.
        const char *rows[][4] = {
            {"checkBattery", "checkBattery", "", "battery\n"},
            {"checkSystem", "checkSystem", "", "check\n"},
            {"getStatus", "getStatus", "", "status\n"},
            {"getErrors", "getErrors", "", "errors\n"},
            {"getResolution", "getResolution", "", "resolution\n"},
            {"getResolutions", "getResolutions", "", "resolutions\n"},
            {"activateNotification", "activateNotification", "", "notify -fin\n"},
            {"scanManagement", "scanManagement", "-list", "scanmanagement -list\n"},
            {"scanManagementExternal", "scanManagementExternal", "", "scanmanagement -external\n"},
            {"getVersion", "getVersion", "", "version\n"},
            {"getSerial", "getSerial", "", "serialno\n"},
            {"getUserSettings", "getUserSettings", "", "usersettings -user\n"},
            {"pauseScan", "pauseScan", "", "scanpause\n"},
            {"stopScan", "stopScan", "", "abort\n"},
            {"restartScan", "restartScan", "", "restart\n"},
            {"getLanguage", "getLanguage", "", "config language\n"},
            {"setLanguage", "setLanguage", "de", "config language \"de\"\n"},
            {"setClock", "setClock", "-date 01.02.2026 -time 09.05.03",
             "clock -date 01.02.2026 -time 09.05.03\n"},
            {"checkQVS", "checkQVS", "-path \"P\" -file \"F\" -point 1 2",
             "qvs -path \"P\" -file \"F\" -point 1 2\n"},
            {"qvs keeps its blank", "checkQVS", "", "qvs \n"},
            {"getUnits", "getUnits", "", "config unit\n"},
            {"getTemperature", "getTemperature", "", "config temperature\n"},
            {"getAdd", "getAdd", "", "config scan_show_add\n"},
            {"setUnits", "setUnits", "foot + inch", "config unit \"foot + inch\"\n"},
            {"empty quoted argument", "setUnits", "", "config unit \"\"\n"},
            {"setTemperature", "setTemperature", "c", "config temperature \"c\"\n"},
            {"scanProfilerMode", "scanProfilerMode", "", "profiler -start 1\n"},
            {"getWatchdog", "getWatchdog", "", "watchdog\n"},
            {"getProgress", "getProgress", "", "prg\n"},
            {"getUserStatus", "getUserStatus", "", "userstatus -all\n"},
            {"getReport", "getReport", "", "report\n"},
            {"getScanResult", "getScanResult", "", "scanresult\n"},
            {"getDeviceInfo", "getDeviceInfo", "", "info\n"},
            {"getSupport", "getSupport", "", "support\n"},
            {"getLevel", "getLevel", "", "level -connect\n"},
            {"setLevelOn", "setLevelOn", "", "level -on\n"},
            {"setLevelOff", "setLevelOff", "", "level -off\n"},
            {"getUSB", "getUSB", "", "mount\n"},
        };
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString(row[1]) << QString(row[2]) << QString(row[3]);
        QTest::newRow("status ignores a given argument") << "getStatus"
                                                         << "x"
                                                         << "status\n";
    }
    void plainOrders()
    {
        QFETCH(QString, order);
        QFETCH(QString, argument);
        QFETCH(QString, line);
        // These orders take nothing from the settings, so an empty ScannerData is enough.
        const Command command = CommandWriter::write(order, argument, ScannerData(), kContext);
        QCOMPARE(command.kind, Command::Kind::Line);
        QCOMPARE(command.line, line);
        // An unset optional is expected, which is not the same as a scan time of 0.
        QVERIFY(!command.scanTimeInSec);
        QVERIFY(!command.clearsSubscan);
    }

    void ordersWithoutACommandLine_data()
    {
        // The two FTP orders have kinds of their own and no text, while a name that matches no
        // order exactly, be it only by its case, ends as Unknown.
        QTest::addColumn<QString>("order");
        QTest::addColumn<Command::Kind>("kind");
        QTest::newRow("listing") << "FTPCommand" << Command::Kind::FtpList;
        QTest::newRow("download") << "FTPCommandDownload" << Command::Kind::FtpDownload;
        QTest::newRow("unknown") << "getEverything" << Command::Kind::Unknown;
        QTest::newRow("case matters") << "getstatus" << Command::Kind::Unknown;
        QTest::newRow("empty") << "" << Command::Kind::Unknown;
    }
    void ordersWithoutACommandLine()
    {
        QFETCH(QString, order);
        QFETCH(Command::Kind, kind);
        // The argument and the full settings offer the writer plenty to write, so an empty line
        // here cannot come from missing input.
        const Command command = CommandWriter::write(order, "kept", fullScanSettings(), kContext);
        QCOMPARE(command.kind, kind);
        QVERIFY(command.line.isEmpty());
    }

    void fullScanLineWithNothingOptional()
    {
        // Pieces bring their own blanks, and a left-out value leaves them standing. That is why
        // two blanks follow -file, which is written even without a name, and two follow -preview.
        const Command command = CommandWriter::write("startScan", "", plainScanSettings(), kContext);
        QCOMPARE(command.line, "scan -file  -resolution 4 -quality 2 -preview  -memorize -panowidth 1200" +
                                   kIdentification + "\n");
    }

    // Each option switched on alone against the plain settings, so a piece in the wrong place shows.
    void fullScanLineOptionByOption_data()
    {
        QTest::addColumn<ScannerData>("data");
        QTest::addColumn<QString>("line");
        // The line is cut at the places where options go in. Path and project follow the file in
        // the head; the cameras and the level stand between the quality and -preview; drive,
        // operator, position, comment and user values stand between -preview and the tail.
        const QString head = "scan -file ";
        const QString resolution = " -resolution 4 -quality 2";
        const QString tail = " -memorize -panowidth 1200" + kIdentification + "\n";
        // Works on a new copy of the plain settings at each call, so one row's change cannot reach
        // another. The pointer to member lets one lambda set whichever text field a row is about.
        auto with = [](Field field, const QString &value) {
            ScannerData d = plainScanSettings();
            d.usersettings.*field = value;
            return d;
        };
        // The name comes from filenext; `file` is the scan before it and matters to the area order
        // only.
        QTest::newRow("file") << with(&UsersettingsRecord::filenext, "S1")
                              << head + "\"S1\"" + resolution + " -preview " + tail;
        QTest::newRow("path") << with(&UsersettingsRecord::path, "a/b")
                              << head + " -path \"a/b\"" + resolution + " -preview " + tail;
        QTest::newRow("project") << with(&UsersettingsRecord::project, "P")
                                 << head + " -project \"P\"" + resolution + " -preview " + tail;
        // This camera name is translated into two options, -camera xeye and -glowfill. Other
        // names, such as p-eye two rows on, are written as they are.
        ScannerData xeye = with(&UsersettingsRecord::cameratyp, "x-eye + glowfill");
        xeye.usersettings.cameraparam = "k 1";
        QTest::newRow("x-eye camera")
            << xeye << head + resolution + " -camera xeye -glowfill -cameraparam \"k 1\" -preview " + tail;
        ScannerData peye = with(&UsersettingsRecord::cameratyp, "p-eye");
        peye.usersettings.cameraparam = "k 2";
        QTest::newRow("other camera")
            << peye << head + resolution + " -camera p-eye -cameraparam \"k 2\" -preview " + tail;
        // The parameter belongs to -camera and is dropped when no camera type is set.
        QTest::newRow("camera parameter alone")
            << with(&UsersettingsRecord::cameraparam, "k") << head + resolution + " -preview " + tail;
        QTest::newRow("thermal camera")
            << with(&UsersettingsRecord::tcamera, "t1") << head + resolution + " -tcam t1 -preview " + tail;
        // Two fields decide about the level option. The number in uselevel switches it on, and
        // info.compensator then chooses its name: 1 with a compensator gives -compensator, 2
        // without one gives -spirit, while 0.5 and the word "on" give neither.
        ScannerData compensator = with(&UsersettingsRecord::uselevel, "1");
        compensator.info.compensator = "1";
        QTest::newRow("level with compensator")
            << compensator << head + resolution + " -compensator  -preview " + tail;
        QTest::newRow("level without compensator")
            << with(&UsersettingsRecord::uselevel, "2") << head + resolution + " -spirit  -preview " + tail;
        QTest::newRow("level below 1")
            << with(&UsersettingsRecord::uselevel, "0.5") << head + resolution + " -preview " + tail;
        QTest::newRow("level not a number")
            << with(&UsersettingsRecord::uselevel, "on") << head + resolution + " -preview " + tail;
        QTest::newRow("drive usb1") << with(&UsersettingsRecord::drive, "usb1")
                                    << head + resolution + " -preview  -drive usb1" + tail;
        // An empty drive is not treated like "intern": the option is written with nothing after
        // it.
        QTest::newRow("empty drive") << with(&UsersettingsRecord::drive, "")
                                     << head + resolution + " -preview  -drive " + tail;
        QTest::newRow("operator") << with(&UsersettingsRecord::username, "Ann")
                                  << head + resolution + " -preview  -operator \"Ann\"" + tail;
        QTest::newRow("scan position") << with(&UsersettingsRecord::positionnext, "8")
                                       << head + resolution + " -preview  -scanpos \"8\"" + tail;
        // Guards against mixing up the two fields: with only the current position set, a full scan
        // writes no -scanpos at all.
        QTest::newRow("current position is not the next one")
            << with(&UsersettingsRecord::position, "7") << head + resolution + " -preview " + tail;
        QTest::newRow("comment") << with(&UsersettingsRecord::comment, "c")
                                 << head + resolution + " -preview  -comment \"c\"" + tail;
        QTest::newRow("user values") << with(&UsersettingsRecord::add, "u")
                                     << head + resolution + " -preview  -uservalues \"u\"" + tail;
    }
    void fullScanLineOptionByOption()
    {
        QFETCH(ScannerData, data);
        QFETCH(QString, line);
        QCOMPARE(CommandWriter::write("startScan", "", data, kContext).line, line);
    }

    void fullScanLineWithEverything()
    {
        // The rows above show one option at a time; this line fixes their order relative to each
        // other when they occur together.
        const Command command = CommandWriter::write("startScan", "", fullScanSettings(), kContext);
        QCOMPARE(command.line,
                 "scan -file \"Scan_008\" -path \"Projects/Hall\" -project \"Hall\" -resolution 4"
                 " -quality 2 -camera p-eye -cameraparam \"hdr 3\" -tcam t1 -compensator "
                 " -preview  -drive usb1 -operator \"Ann Lee\" -scanpos \"8\" -comment \"north "
                 "wall\" -uservalues \"a=1\" -memorize -panowidth 1200" +
                     kIdentification + "\n");
        // The settings do hold a waiting area, but a full scan neither writes it nor asks for it
        // to be cleared.
        QVERIFY(!command.clearsSubscan);
    }

    void areaScanLine()
    {
        // With the same settings as the full scan, the area line differs in several places: the
        // file is the current one plus _selection_ and the context's number, the resolution is
        // that of the sub-scan, the position is the current one, -parent and the four bounds are
        // added, and -memorize is missing.
        const Command command = CommandWriter::write("startScanArea", "", fullScanSettings(), kContext);
        QCOMPARE(command.kind, Command::Kind::Line);
        QCOMPARE(command.line,
                 "scan -file \"Scan_007_selection_1700000000123\" -path \"Projects/Hall\" -project \"Hall\""
                 " -resolution h -quality 2 -camera p-eye -cameraparam \"hdr 3\" -tcam t1 -compensator "
                 " -preview  -drive usb1 -operator \"Ann Lee\" -scanpos \"7\" -comment \"north wall\""
                 " -uservalues \"a=1\" -parent \"Scan_007\" -lfrom 10.5 -lto 20 -hfrom1 -5 -hto1 15.25"
                 "  -panowidth 1200" +
                     kIdentification + "\n");
        // Set for the area order, although the full scan above got the same settings and leaves it
        // unset.
        QVERIFY(command.clearsSubscan);
    }

    void areaScanLineWithNothingOptional()
    {
        // With no current file there is no name to extend, so neither the _selection_ suffix nor
        // -parent appears, and -file stands without a value.
        ScannerData data = plainScanSettings();
        data.usersettings.position = "7"; // written only when a next position is set
        data.localStore.subScan = "m";
        // A camera type without a parameter still writes -cameraparam, here with an empty pair of
        // quotes.
        data.usersettings.cameratyp = "x-eye + glowfill";
        // The fifth member must not reach the line. The parent is taken from usersettings.file,
        // which is empty in this test.
        data.subscan = SubscanRecord{"1", "2", "3", "4", "stale parent"};
        QCOMPARE(CommandWriter::write("startScanArea", "", data, kContext).line,
                 "scan -file  -resolution m -quality 2 -camera xeye -glowfill -cameraparam \"\" -preview "
                 " -lfrom 1 -lto 2 -hfrom1 3 -hto1 4  -panowidth 1200" +
                     kIdentification + "\n");
    }

    void areaScanWithoutAWaitingAreaWritesNothing()
    {
        ScannerData data = fullScanSettings();
        // Without bounds the order gives kind Unknown and no text, instead of a scan line with
        // gaps in it. The other settings stay complete, so the missing area is the sole reason.
        data.subscan.reset();
        const Command command = CommandWriter::write("startScanArea", "", data, kContext);
        QCOMPARE(command.kind, Command::Kind::Unknown);
        QVERIFY(command.line.isEmpty());
    }

    void scanTime_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("expected");
        // The result is the time of the matching entry in whole seconds plus 20, so 120.9 becomes
        // 120 and then 140.
        QTest::newRow("full line, id and quality match") << "startScan" << 120 + 20;
        QTest::newRow("area line matches the sub-scan resolution") << "startScanArea" << 30 + 20;
    }
    void scanTime()
    {
        QFETCH(QString, order);
        QFETCH(int, expected);
        ScannerData data = fullScanSettings();
        // An entry counts when its first value equals the resolution and its third the quality;
        // its last value is the time. startScan looks for 4 and 2, passes over 999, takes 120.9
        // and never gets to 777. startScanArea looks for h and 2 and finds 30.
        data.resolutions.resolution = {
            {"4", "", "1", {}, {}, {}, "999"},   // right id, other quality
            {"4", "", "2", {}, {}, {}, "120.9"}, // fraction cut
            {"4", "", "2", {}, {}, {}, "777"},   // a later match does not count
            {"h", "", "2", {}, {}, {}, "30"},
        };
        QCOMPARE(CommandWriter::write(order, "", data, kContext).scanTimeInSec, std::optional<int>(expected));
    }

    void scanTimeWithoutAMatchOrWithOddNumbers_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("quality");
        QTest::addColumn<int>("expected");
        // The plain settings ask for quality 2, so an entry with quality 3 is no match. That gives
        // 19, one less than the 20 for a matching entry whose time cannot be read.
        QTest::newRow("no entry matches") << "120"
                                          << "3" << 19;
        QTest::newRow("time not a number") << "soon"
                                           << "2" << 20;
        // 1e300 does not fit an int. The time is held at 1000000000 before the 20 is added, so the
        // sum stays in range too.
        QTest::newRow("huge time stays in range") << "1e300"
                                                  << "2" << 1000000020;
        // The fraction is cut toward zero: -5.7 becomes -5, and -5 + 20 is 15. Rounding down would
        // give 14.
        QTest::newRow("negative time") << "-5.7"
                                       << "2" << 15;
    }
    void scanTimeWithoutAMatchOrWithOddNumbers()
    {
        QFETCH(QString, time);
        QFETCH(QString, quality);
        QFETCH(int, expected);
        ScannerData data = plainScanSettings();
        data.resolutions.resolution = {{"4", "", quality, {}, {}, {}, time}};
        QCOMPARE(CommandWriter::write("startScan", "", data, kContext).scanTimeInSec,
                 std::optional<int>(expected));
    }

    // A hostile value in any option must stay inside that option: same options, one line.
    void hostileValuesStayInsideTheirOption_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<ScannerData>("data");
        QTest::addColumn<CommandContext>("context");
        QTest::addColumn<QString>("cleanPiece");
        // Holds what could end a value or a line early: double quotes, blanks before something
        // that looks like an option, and line breaks with another order behind them.
        const QString hostile = "x\" -drive usb2\r\nabort\n\"";
        // In a quoted option the double quotes become single ones and the line breaks vanish.
        // Blanks may stay, since the outer quotes keep the value together.
        const QString quotedClean = "\"x' -drive usb2abort'\"";
        // A bare option has no quotes around it, so blanks and quotes are removed as well and a
        // single word remains. Its "-drive" starts no option, because the word begins with x.
        const QString bareClean = "x-driveusb2abort";
        const struct {
            const char *name;
            Field field;
            bool quoted;
        } fields[] = {
            {"file", &UsersettingsRecord::filenext, true},
            {"path", &UsersettingsRecord::path, true},
            {"project", &UsersettingsRecord::project, true},
            {"camera parameter", &UsersettingsRecord::cameraparam, true},
            {"operator", &UsersettingsRecord::username, true},
            {"scan position", &UsersettingsRecord::positionnext, true},
            {"comment", &UsersettingsRecord::comment, true},
            {"user values", &UsersettingsRecord::add, true},
            {"resolution", &UsersettingsRecord::resolution, false},
            {"quality", &UsersettingsRecord::quality, false},
            {"camera", &UsersettingsRecord::cameratyp, false},
            {"thermal camera", &UsersettingsRecord::tcamera, false},
            {"drive", &UsersettingsRecord::drive, false},
        };
        // The full settings are the base, so the options are all there and a lost or added one
        // shows up in the comparison.
        for (const auto &f : fields) {
            ScannerData data = fullScanSettings();
            data.usersettings.*f.field = hostile;
            QTest::newRow(QByteArray("full line, ") + f.name)
                << "startScan" << data << kContext << (f.quoted ? quotedClean : bareClean);
        }
        // These two fields are read by startScanArea, not by startScan, and therefore need rows
        // with the other order.
        const struct {
            const char *name;
            Field field;
        } areaFields[] = {{"area file", &UsersettingsRecord::file},
                          {"area scan position", &UsersettingsRecord::position}};
        for (const auto &f : areaFields) {
            ScannerData data = fullScanSettings();
            data.usersettings.*f.field = hostile;
            // The suffix is added inside the quotes, after the cleaned name, so this row cannot
            // use the common expected piece.
            const QString clean = f.field == &UsersettingsRecord::file
                                      ? "\"x' -drive usb2abort'_selection_1700000000123\""
                                      : quotedClean;
            QTest::newRow(f.name) << "startScanArea" << data << kContext << clean;
        }
        ScannerData subScan = fullScanSettings();
        subScan.localStore.subScan = hostile;
        QTest::newRow("sub-scan resolution") << "startScanArea" << subScan << kContext << bareClean;
        ScannerData area = fullScanSettings();
        // Stands for the four bounds, which are written bare and therefore lose their blanks and
        // quotes.
        area.subscan->hto = hostile;
        QTest::newRow("area bound") << "startScanArea" << area << kContext << bareClean;
        CommandContext context = kContext;
        // The second of the three texts in the identification; its neighbours must stay in the
        // same pair of quotes.
        context.appOS = hostile;
        QTest::newRow("identification")
            << "startScan" << fullScanSettings() << context << "\"Maker x' -drive usb2abort' App-1.1.4\"";
    }
    void hostileValuesStayInsideTheirOption()
    {
        QFETCH(QString, order);
        QFETCH(ScannerData, data);
        QFETCH(CommandContext, context);
        QFETCH(QString, cleanPiece);
        // Built for the same order as the line under test, because a full and an area scan have
        // different options.
        const QString benign = CommandWriter::write(order, "", fullScanSettings(), kContext).line;
        const QString line = CommandWriter::write(order, "", data, context).line;
        // The scanner takes a line as one order, so a second line break would turn the rest of the
        // value into an order of its own.
        QCOMPARE(line.count('\n'), 1);
        QVERIFY(line.endsWith('\n'));
        QVERIFY(!line.contains('\r'));
        QVERIFY2(line.contains(cleanPiece), qPrintable(line));
        // Equal lists, in content and sequence, mean that the value neither added an option nor
        // swallowed one that follows it.
        QCOMPARE(optionsOf(line), optionsOf(benign));
    }

    void hostileArguments_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("line");
        // An argument that the writer puts in quotes gets its own double quotes changed to single
        // ones. A free argument, as for checkQVS, brings whole options along and keeps its quotes.
        // Line breaks are dropped from both.
        QTest::newRow("quoted argument") << "setUnits"
                                         << "meter\"\nabort"
                                         << "config unit \"meter'abort\"\n";
        QTest::newRow("language") << "setLanguage"
                                  << "de\r\n"
                                  << "config language \"de\"\n";
        QTest::newRow("free argument keeps its options") << "checkQVS"
                                                         << "-path \"a\"\nabort"
                                                         << "qvs -path \"a\"abort\n";
        QTest::newRow("clock") << "setClock"
                               << "-date 1.1.2026\r -time 1"
                               << "clock -date 1.1.2026 -time 1\n";
        // U+2028 and U+0085 also count as line breaks in Unicode and are removed in the same way.
        QTest::newRow("other line breaks")
            << "scanManagement" << QString("a\u2028b\u0085c") << "scanmanagement abc\n";
    }
    void hostileArguments()
    {
        QFETCH(QString, order);
        QFETCH(QString, argument);
        QFETCH(QString, line);
        QCOMPARE(CommandWriter::write(order, argument, ScannerData(), kContext).line, line);
    }

    void answerLine_data()
    {
        // The column is a QVariant because an answer may be a word, a number or nothing.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("line");
        QTest::newRow("ignore") << QVariant("ignore") << "answer ignore\n";
        QTest::newRow("abort") << QVariant("abort") << "answer abort\n";
        QTest::newRow("retry is a number") << QVariant(3) << "answer 3\n";
        // An invalid QVariant turns into empty text; the blank after "answer" stays.
        QTest::newRow("none") << QVariant() << "answer \n";
        // The answer is written bare, so it shrinks to one word: the line break, the blank and the
        // quote all go.
        QTest::newRow("hostile") << QVariant("ignore\nabort \"x") << "answer ignoreabortx\n";
    }
    void answerLine()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, line);
        QCOMPARE(CommandWriter::answerLine(answer), line);
    }
};

// Runs the slots on a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCommandWriter)
#include "tst_CommandWriter.moc"
