/*
 * Turns an order name and the scanner data into one command line ended by a line break, or into a
 * command that only names an FTP action. write handles the two scan orders and the two FTP orders
 * itself and takes the rest from a table of fixed lines. The scan lines are put together from
 * shared pieces, in the sequence of the calls. Text values pass through quoted, bare or
 * freeArgument on the way, so a line break in the data cannot split a command in two.
 */
#include "network/CommandWriter.h"

#include "network/ScanTime.h"

#include <QHash>

namespace
{

// Tells write what to do with its argument: ignore it, append it as it comes apart from control
// characters, or append it in quotes.
enum class Argument { None, Free, Quoted };

struct PlainOrder {
    QString line;
    Argument argument;
};

// Built on the first call and shared afterwards. An entry that takes an argument ends in a space,
// because write joins the two directly.
const QHash<QString, PlainOrder> &plainOrders()
{
    static const QHash<QString, PlainOrder> orders = {
        {"checkBattery", {"battery", Argument::None}},
        {"checkSystem", {"check", Argument::None}},
        {"getStatus", {"status", Argument::None}},
        {"getErrors", {"errors", Argument::None}},
        {"getResolution", {"resolution", Argument::None}},
        {"getResolutions", {"resolutions", Argument::None}},
        {"activateNotification", {"notify -fin", Argument::None}},
        {"scanManagement", {"scanmanagement ", Argument::Free}},
        {"scanManagementExternal", {"scanmanagement -external", Argument::None}},
        {"getVersion", {"version", Argument::None}},
        {"getSerial", {"serialno", Argument::None}},
        {"getUserSettings", {"usersettings -user", Argument::None}},
        {"pauseScan", {"scanpause", Argument::None}},
        {"stopScan", {"abort", Argument::None}},
        {"restartScan", {"restart", Argument::None}},
        {"getLanguage", {"config language", Argument::None}},
        {"setLanguage", {"config language ", Argument::Quoted}},
        {"setClock", {"clock ", Argument::Free}},
        {"checkQVS", {"qvs ", Argument::Free}},
        {"getUnits", {"config unit", Argument::None}},
        {"getTemperature", {"config temperature", Argument::None}},
        {"getAdd", {"config scan_show_add", Argument::None}},
        {"setUnits", {"config unit ", Argument::Quoted}},
        {"setTemperature", {"config temperature ", Argument::Quoted}},
        {"scanProfilerMode", {"profiler -start 1", Argument::None}},
        {"getWatchdog", {"watchdog", Argument::None}},
        {"getProgress", {"prg", Argument::None}},
        {"getUserStatus", {"userstatus -all", Argument::None}},
        {"getReport", {"report", Argument::None}},
        {"getScanResult", {"scanresult", Argument::None}},
        {"getDeviceInfo", {"info", Argument::None}},
        {"getSupport", {"support", Argument::None}},
        {"getLevel", {"level -connect", Argument::None}},
        {"setLevelOn", {"level -on", Argument::None}},
        {"setLevelOff", {"level -off", Argument::None}},
        {"getUSB", {"mount", Argument::None}},
    };
    return orders;
}

// The range below 0x20 includes the tab, so tabs are removed as well, and "a<tab>b" becomes "ab"
// in all three cleaning methods.
bool isLineBreakOrControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c.unicode() == 0x85;
}

// An empty value still gives a pair of quotes, so the switch before it keeps an argument.
QString withQuotes(const QString &value)
{
    return QLatin1Char('"') + CommandWriter::quoted(value) + QLatin1Char('"');
}

// Text that is empty or not a number gives 0. The decimal sign is a point whatever the system
// locale, so "1,5" gives 0 too.
double asNumber(const QString &text)
{
    return text.trimmed().toDouble();
}

// The pieces that the full and the area line share, from "path" to "project".
QString pathAndProject(const UsersettingsRecord &s)
{
    QString out;
    if (!s.path.isEmpty())
        out += " -path " + withQuotes(s.path);
    if (!s.project.isEmpty())
        out += " -project " + withQuotes(s.project);
    return out;
}

QString cameraLevelPreviewDrive(const ScannerData &data)
{
    const UsersettingsRecord &s = data.usersettings;
    QString out;
    // This one camera text stands for two switches. The general branch would strip its spaces and
    // write "x-eye+glowfill" as a single name.
    if (s.cameratyp == QLatin1String("x-eye + glowfill"))
        out += " -camera xeye -glowfill -cameraparam " + withQuotes(s.cameraparam);
    else if (!s.cameratyp.isEmpty())
        out += " -camera " + CommandWriter::bare(s.cameratyp) + " -cameraparam " + withQuotes(s.cameraparam);
    if (!s.tcamera.isEmpty())
        out += " -tcam " + CommandWriter::bare(s.tcamera);
    // With uselevel "1", a compensator value of "1" gives "-compensator" and anything else
    // "-spirit"; an empty uselevel counts as 0 and adds neither.
    if (asNumber(s.uselevel) >= 1)
        out += asNumber(data.info.compensator) == 1 ? " -compensator " : " -spirit ";
    out += " -preview ";
    if (s.drive != QLatin1String("intern"))
        out += " -drive " + CommandWriter::bare(s.drive);
    if (!s.username.isEmpty())
        out += " -operator " + withQuotes(s.username);
    return out;
}

QString commentAndUserValues(const UsersettingsRecord &s)
{
    QString out;
    if (!s.comment.isEmpty())
        out += " -comment " + withQuotes(s.comment);
    if (!s.add.isEmpty())
        out += " -uservalues " + withQuotes(s.add);
    return out;
}

// The three values share one pair of quotes, so they arrive as a single argument even though
// spaces separate them.
QString identification(const CommandContext &context)
{
    return " -ctrl " + withQuotes(context.appMan + ' ' + context.appOS + ' ' + context.appVersionShort);
}

// Writes the line for a full scan. Optional values are left out together with their switch when
// empty, except the file name, whose "-file" is part of the fixed start.
Command scanLine(const ScannerData &data, const CommandContext &context)
{
    const UsersettingsRecord &s = data.usersettings;
    // The cleaned texts serve both the line and the time estimate below, so the two cannot differ.
    const QString resolution = CommandWriter::bare(s.resolution);
    const QString quality = CommandWriter::bare(s.quality);

    QString line = "scan -file ";
    if (!s.filenext.isEmpty())
        line += withQuotes(s.filenext);
    line += pathAndProject(s);
    line += " -resolution " + resolution + " -quality " + quality;
    line += cameraLevelPreviewDrive(data);
    if (!s.positionnext.isEmpty())
        line += " -scanpos " + withQuotes(s.positionnext);
    line += commentAndUserValues(s);
    line += " -memorize -panowidth 1200";
    line += identification(context) + '\n';

    Command command{Command::Kind::Line, line, {}, false};
    // The estimate is looked up for this resolution and quality in the resolutions held by the
    // scanner data.
    command.scanTimeInSec = ScanTime::expectedSeconds(data.resolutions, resolution, quality);
    return command;
}

// Writes the line for a scan of a selected window. It shares the middle pieces with the full scan
// but takes its resolution from the local store, names the scan it was cut from and adds the
// window's limits.
Command areaScanLine(const ScannerData &data, const CommandContext &context)
{
    // Without a waiting area the line would name no window; nothing is better than a wrong scan.
    if (!data.subscan)
        return {};
    const UsersettingsRecord &s = data.usersettings;
    // Dereferenced only after the check above, as the area is optional.
    const SubscanRecord &area = *data.subscan;
    const QString resolution = CommandWriter::bare(data.localStore.subScan);
    const QString quality = CommandWriter::bare(s.quality);
    const QString parent = s.file;

    QString line = "scan -file ";
    // The time in milliseconds keeps repeated selections of one scan apart: "hall" at
    // 1700000000000 becomes "hall_selection_1700000000000".
    if (!s.file.isEmpty())
        line += withQuotes(s.file + "_selection_" + QString::number(context.nowMsSinceEpoch));
    line += pathAndProject(s);
    line += " -resolution " + resolution + " -quality " + quality;
    line += cameraLevelPreviewDrive(data);
    if (!s.positionnext.isEmpty())
        line += " -scanpos " + withQuotes(s.position);
    line += commentAndUserValues(s);
    // The parent is the plain file name, without the selection suffix.
    if (!parent.isEmpty())
        line += " -parent " + withQuotes(parent);
    line += " -lfrom " + CommandWriter::bare(area.lfrom) + " -lto " + CommandWriter::bare(area.lto) +
            " -hfrom1 " + CommandWriter::bare(area.hfrom) + " -hto1 " + CommandWriter::bare(area.hto);
    // Unlike the full scan, this line has no "-memorize".
    line += "  -panowidth 1200";
    line += identification(context) + '\n';

    Command command{Command::Kind::Line, line, {}, true};
    command.scanTimeInSec = ScanTime::expectedSeconds(data.resolutions, resolution, quality);
    return command;
}

} // namespace

// Double quotes become single ones, because a double quote inside the value would end the argument
// early: 5" pipe turns into 5' pipe.
QString CommandWriter::quoted(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (isLineBreakOrControl(c))
            continue;
        out += c == QLatin1Char('"') ? QLatin1Char('\'') : c;
    }
    return out;
}

// For values written without quotes. Spaces and double quotes are dropped so that the value stays
// one word: "x 1" becomes "x1".
QString CommandWriter::bare(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (!isLineBreakOrControl(c) && !c.isSpace() && c != QLatin1Char('"'))
            out += c;
    }
    return out;
}

// Keeps spaces and quotes, so the argument may consist of several words or switches; only line
// breaks and other control characters are removed.
QString CommandWriter::freeArgument(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (!isLineBreakOrControl(c))
            out += c;
    }
    return out;
}

Command CommandWriter::write(const QString &order, const QString &argument, const ScannerData &data,
                             const CommandContext &context)
{
    // The scan orders are not in the table, since their lines depend on the scanner data; they
    // ignore the argument.
    if (order == QLatin1String("startScan"))
        return scanLine(data, context);
    if (order == QLatin1String("startScanArea"))
        return areaScanLine(data, context);
    // The FTP orders carry no line, just their kind.
    if (order == QLatin1String("FTPCommand"))
        return {Command::Kind::FtpList, {}, {}, false};
    if (order == QLatin1String("FTPCommandDownload"))
        return {Command::Kind::FtpDownload, {}, {}, false};

    const auto it = plainOrders().constFind(order);
    // An unknown order gives a default-constructed command, the same result as an area scan
    // without an area.
    if (it == plainOrders().constEnd())
        return {};
    // A copy, so that appending does not change the shared table.
    QString line = it->line;
    switch (it->argument) {
    case Argument::None:
        break;
    case Argument::Free:
        line += freeArgument(argument);
        break;
    case Argument::Quoted:
        // "setLanguage" with the argument de gives: config language "de".
        line += withQuotes(argument);
        break;
    }
    return {Command::Kind::Line, line + '\n', {}, false};
}

// The answer is reduced to one word, so "yes " is sent as "answer yes" and a line break.
QString CommandWriter::answerLine(const QVariant &answer)
{
    return "answer " + bare(answer.toString()) + '\n';
}
