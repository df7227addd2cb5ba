/*
 * Turns the scanner's reply elements into plain records. Each builder finds its section under the
 * element it is given, reads attributes and child texts from it and returns a new record; config()
 * instead overwrites one of the caller's records. The helpers at the top do the lookups, and a
 * missing section runs through the same reads and leaves empty texts, so the builders don't test
 * for it. Values mostly stay the text that the scanner sent, and flags are compared with the exact
 * text "1" or "0". Display names come from localeText() at the moment of building. Between calls
 * nothing is kept but one compiled expression.
 */
#include "network/ReplyRecords.h"

#include "config/ScannerNumber.h"
#include "locale/LocaleText.h"
#include "network/ReplyLimits.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace ReplyRecords
{
namespace
{
// Finds only a direct child, not a deeper one. The result is a null element when there is none,
// and callers chain further lookups on it without a check.
ReplyElement child(const ReplyElement &parent, const QString &name)
{
    return parent.firstChildElement(name);
}

// Collects the direct children called `name` in document order, skipping siblings of other names.
// Order matters to userstatus(), which tells the drives apart by position alone.
QList<ReplyElement> children(const ReplyElement &parent, const QString &name)
{
    QList<ReplyElement> found;
    for (ReplyElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        found.append(e);
    return found;
}

// One entry made by `make` for each child element `name` of `parent`, the list sized once.
template <class Make> auto eachChild(const ReplyElement &parent, const QString &name, Make make)
{
    const QList<ReplyElement> elements = children(parent, name);
    // The entry type follows from what `make` returns, so the same template builds lists of
    // records and of plain texts.
    QList<std::invoke_result_t<Make, const ReplyElement &>> entries;
    entries.reserve(elements.size());
    for (const ReplyElement &e : elements)
        entries.append(make(e));
    return entries;
}

// A whole number from a scanner text, fraction cut; 0 for a text that is no number. Clamped so that
// an absurd value cannot overflow the conversion.
int wholeNumber(const QString &text)
{
    // Worked values: 12.9 gives 12, -12.9 gives -12, and 1e12 is clamped to 2147483647. The clamp
    // has to come before the cast, because converting a double outside the range of int is
    // undefined behaviour.
    const std::optional<double> value = scannerNumber(text);
    if (!value)
        return 0;
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(*value, -limit, limit)));
}

// Only `mounted` and `free` come from the reply. The name is looked up from `nameKey`, and `send`
// is the drive's id, which userstatus() compares with the current drive.
DriveEntry driveEntry(const ReplyElement &disk, const QString &nameKey, const QString &send)
{
    DriveEntry entry;
    // Kept as text; later tests take exactly "1" as mounted and anything else, "" included, as not
    // mounted.
    entry.mounted = childText(disk, QStringLiteral("mounted"));
    entry.free = childText(disk, QStringLiteral("free"));
    entry.name = localeText(nameKey);
    entry.send = send;
    return entry;
}

// Reads one entry from attributes (id, name, quality) and child elements (inc, rps, hz, time). It
// serves both the `resolution` elements of resolutions() and the `disk` elements of
// scanmanagement(), so a change here alters both records.
ResolutionEntry resolutionEntry(const ReplyElement &e)
{
    ResolutionEntry entry;
    entry.id = e.attribute(QStringLiteral("id"));
    entry.name = e.attribute(QStringLiteral("name"));
    entry.quality = e.attribute(QStringLiteral("quality"));
    entry.inc = childText(e, QStringLiteral("inc"));
    entry.rps = childText(e, QStringLiteral("rps"));
    entry.hz = childText(e, QStringLiteral("hz"));
    entry.time = childText(e, QStringLiteral("time"));
    return entry;
}

// `id` does double duty: it names the child element of `mount` to read and becomes the drive's
// `send` value. The drive has its name and `send` even if the reply holds no such element.
MountDrive mountDrive(const ReplyElement &mount, const QString &id, const QString &nameKey)
{
    const ReplyElement e = child(mount, id);
    MountDrive drive;
    drive.name = localeText(nameKey);
    drive.send = id;
    // Here the mounted flag is an attribute, whereas driveEntry() reads it from a child element.
    drive.mounted = e.attribute(QStringLiteral("mounted"));
    drive.dev = childText(e, QStringLiteral("dev"));
    drive.mountpoint = childText(e, QStringLiteral("mountpoint"));
    return drive;
}
} // namespace

QString childText(const ReplyElement &parent, const QString &name)
{
    return child(parent, name).text();
}

// Takes the `battery` element itself, not `ret`; userstatus() passes the one nested in its status
// section.
BatteryRecord battery(const ReplyElement &batteryElement)
{
    BatteryRecord record;
    record.typ = batteryElement.attribute(QStringLiteral("typ"));
    record.id = batteryElement.attribute(QStringLiteral("id"));
    record.connected = batteryElement.attribute(QStringLiteral("connected"));
    record.active = batteryElement.attribute(QStringLiteral("active"));
    record.percent = childText(batteryElement, QStringLiteral("percent"));
    record.voltage = childText(batteryElement, QStringLiteral("voltage"));
    return record;
}

// Builds the status record and works out the free space of the drive in use. `currentDrive` is
// "intern", "usb1" or "usb2" to match a drive; "" stands for no choice and falls back to the
// internal one.
UserstatusRecord userstatus(const ReplyElement &ret, const QString &currentDrive)
{
    const ReplyElement status = child(ret, QStringLiteral("userstatus"));
    UserstatusRecord record;
    record.status = childText(status, QStringLiteral("status"));
    // The percentage sits one level deeper, in the `scan` element inside `userstatus`.
    record.scan = childText(child(status, QStringLiteral("scan")), QStringLiteral("percent"));
    record.battery = battery(child(status, QStringLiteral("battery")));

    // A reply with fewer than three disks leaves the missing drives unmounted.
    const QList<ReplyElement> disks = children(status, QStringLiteral("disk"));
    // Disks are matched by position: the first is the internal drive, the second usb1, the third
    // usb2. Further disks are ignored. The entries are filled before the free space is chosen, as
    // the choice below reads them.
    MountedRecord &mounted = record.mounted;
    mounted.intern =
        driveEntry(disks.value(0), QStringLiteral("LABEL_SUPPORT_DISK_INTERN"), QStringLiteral("intern"));
    mounted.usb1 =
        driveEntry(disks.value(1), QStringLiteral("LABEL_SUPPORT_DISK_USB1"), QStringLiteral("usb1"));
    mounted.usb2 =
        driveEntry(disks.value(2), QStringLiteral("LABEL_SUPPORT_DISK_USB2"), QStringLiteral("usb2"));

    // With no drive chosen the internal drive's free space counts, whether or not it is reported
    // as mounted.
    if (currentDrive.isEmpty()) {
        mounted.free = wholeNumber(mounted.intern.free);
    } else {
        for (const DriveEntry *entry : {&mounted.intern, &mounted.usb1, &mounted.usb2}) {
            // The chosen drive must also be mounted. With `currentDrive` "usb1" and the second
            // disk's `mounted` at "1" and `free` at "512.7", the result is 512; with `mounted` at
            // "0" no drive matches and `free` keeps the value that the new record started with.
            if (entry->send == currentDrive && entry->mounted == QLatin1String("1"))
                mounted.free = wholeNumber(entry->free);
        }
    }
    return record;
}

// Counts the drives whose flag is exactly "1". For intern "1", usb1 "1" and usb2 "" the result is
// 2; the range is 0 to 3.
int mountedCount(const MountedRecord &mounted)
{
    int count = 0;
    for (const DriveEntry *entry : {&mounted.intern, &mounted.usb1, &mounted.usb2})
        count += entry->mounted == QLatin1String("1") ? 1 : 0;
    return count;
}

// Builds the device description. Apart from `typ`, the texts are taken over as received.
InfoRecord info(const ReplyElement &ret)
{
    // Static, so the expression is compiled on the first call only and then shared by later ones.
    static const QRegularExpression family(QStringLiteral("orvide"),
                                           QRegularExpression::CaseInsensitiveOption);
    const ReplyElement e = child(ret, QStringLiteral("info"));
    InfoRecord record;
    // Each match, in whatever letter case, gets the one fixed spelling. Clipping comes after the
    // replacement because the replacement is a character longer than the match, so the limit
    // covers the text that is really stored.
    record.typ =
        ReplyLimits::clipped(childText(e, QStringLiteral("typ")).replace(family, QStringLiteral("ORVIDE®")),
                             ReplyLimits::kMaxShortText, "the scanner's name");
    record.internalname = childText(e, QStringLiteral("internalname"));
    record.maxrange = childText(e, QStringLiteral("maxrange"));
    record.ench = childText(e, QStringLiteral("ench"));
    record.encl = childText(e, QStringLiteral("encl"));
    record.laser = childText(e, QStringLiteral("laser"));
    record.laserpower = childText(e, QStringLiteral("laserpower"));
    record.spirit = childText(e, QStringLiteral("spirit"));
    record.gps = childText(e, QStringLiteral("gps"));
    record.compensator = childText(e, QStringLiteral("compensator"));
    return record;
}

VersionRecord version(const ReplyElement &ret)
{
    const ReplyElement e = child(ret, QStringLiteral("version"));
    VersionRecord record;
    record.asusb = childText(e, QStringLiteral("ASUSB"));
    record.TKSServer = childText(e, QStringLiteral("TKSServer"));
    return record;
}

// The section element is called `serial`, unlike the record. The device number is clipped to the
// short text limit before it is stored.
SerialnoRecord serialno(const ReplyElement &ret)
{
    const ReplyElement e = child(ret, QStringLiteral("serial"));
    SerialnoRecord record;
    record.device = ReplyLimits::clipped(childText(e, QStringLiteral("device")), ReplyLimits::kMaxShortText,
                                         "a serial number");
    record.vetra = childText(e, QStringLiteral("vetra"));
    return record;
}

// Copies the scanner's user settings field by field, each from a child element of the same name as
// the field. Numbers and switches stay text, so an absent setting ("") can still be told from a
// "0".
UsersettingsRecord usersettings(const ReplyElement &ret)
{
    const ReplyElement e = child(ret, QStringLiteral("usersettings"));
    UsersettingsRecord r;
    // Captures `e` by reference, which is fine as the lambda doesn't leave this function. The
    // names are plain ASCII, so Latin-1 conversion keeps them unchanged.
    const auto text = [&e](const char *name) { return childText(e, QString::fromLatin1(name)); };
    r.profile = text("profile");
    r.resolution = text("resolution");
    r.quality = text("quality");
    r.power = text("power");
    r.area = text("area");
    r.username = text("username");
    r.project = text("project");
    r.drive = text("drive");
    r.fileinput = text("fileinput");
    r.file = text("file");
    r.filenext = text("filenext");
    r.path = text("path");
    r.position = text("position");
    r.positionnext = text("positionnext");
    r.cameratyp = text("cameratyp");
    r.cameracalib = text("cameracalib");
    r.cameraparam = text("cameraparam");
    r.tcamera = text("tcamera");
    r.add = text("add");
    r.comment = text("comment");
    r.usecamera = text("usecamera");
    r.uselevel = text("uselevel");
    r.usecompass = text("usecompass");
    r.usegps = text("usegps");
    r.protect = text("protect");
    r.protectpassword = text("protectpassword");
    return r;
}

// Full form of the list: every `resolution` becomes an entry with its id, quality and time, as
// needed for the expected scan time. resolution() reads the same nesting but keeps just the texts.
ResolutionsRecord resolutions(const ReplyElement &ret)
{
    ResolutionsRecord record;
    record.resolution =
        eachChild(child(ret, QStringLiteral("resolutions")), QStringLiteral("resolution"), resolutionEntry);
    return record;
}

// Short form of the list: `minvert` and `encoder` are direct children of `ret`, while the
// resolutions are nested in their own element and reduced to their text.
ResolutionReplyRecord resolution(const ReplyElement &ret)
{
    ResolutionReplyRecord record;
    record.minvert = childText(ret, QStringLiteral("minvert"));
    record.encoder = childText(ret, QStringLiteral("encoder"));
    record.resolutions = eachChild(child(ret, QStringLiteral("resolutions")), QStringLiteral("resolution"),
                                   [](const ReplyElement &e) { return e.text(); });
    return record;
}

// Each external `disk` is read with resolutionEntry(), so attributes or children that a disk
// element lacks come out as "".
ScanmanagementRecord scanmanagement(const ReplyElement &ret)
{
    ScanmanagementRecord record;
    record.external =
        eachChild(child(ret, QStringLiteral("external")), QStringLiteral("disk"), resolutionEntry);
    return record;
}

// Everything here is an attribute of the `prg` element, not a child text.
// ScanProgressTimer::tick() takes this record type as the scanner's last progress report.
PrgRecord prg(const ReplyElement &ret)
{
    const ReplyElement e = child(ret, QStringLiteral("prg"));
    PrgRecord record;
    record.look = e.attribute(QStringLiteral("look"));
    record.running = e.attribute(QStringLiteral("running"));
    record.pause = e.attribute(QStringLiteral("pause"));
    record.step = e.attribute(QStringLiteral("step"));
    record.info = ReplyLimits::clipped(e.attribute(QStringLiteral("info")), ReplyLimits::kMaxShortText,
                                       "a step's info");
    return record;
}

// Builds the point and the labels of a `qvs` reply. `error` is the reply's error code as text; it
// matters only for the value "100".
QvsRecord qvs(const ReplyElement &ret, const QString &error)
{
    const ReplyElement q = child(ret, QStringLiteral("qvs"));
    QvsRecord record;
    // Error "100" sets a default point even if the reply carries none, so the record then differs
    // from one whose point was never set. A point in the reply that has a `valid` text replaces it
    // below.
    if (error == QLatin1String("100"))
        record.point = QvsPoint{};
    const ReplyElement point = child(q, QStringLiteral("point"));
    const QString valid = childText(point, QStringLiteral("valid"));
    // The presence of a `valid` text decides whether there is a point at all; its value only sets
    // the flag. So "0" still stores a point with its coordinates, with `valid` false, while a
    // missing text leaves `record.point` as it was.
    if (!valid.isEmpty()) {
        QvsPoint p;
        p.valid = valid == QLatin1String("1");
        p.x = childText(point, QStringLiteral("x"));
        p.y = childText(point, QStringLiteral("y"));
        p.z = childText(point, QStringLiteral("z"));
        record.point = p;
    }
    // Positions are attributes and the name is the element's text. Each name is clipped on its
    // own; the number of labels is limited afterwards.
    record.labels =
        eachChild(child(q, QStringLiteral("labels")), QStringLiteral("label"), [](const ReplyElement &e) {
            QvsLabel label;
            label.azimuth = e.attribute(QStringLiteral("azimuth"));
            label.elevation = e.attribute(QStringLiteral("elevation"));
            label.col = e.attribute(QStringLiteral("col"));
            label.row = e.attribute(QStringLiteral("row"));
            label.line = e.attribute(QStringLiteral("line"));
            label.pixel = e.attribute(QStringLiteral("pixel"));
            label.name = ReplyLimits::clipped(e.text(), ReplyLimits::kMaxShortText, "a label's name");
            return label;
        });
    // A list of exactly kMaxLabels passes untouched. A longer one keeps its first kMaxLabels
    // entries in reply order, and the warning must come before the resize to report the number
    // received.
    if (record.labels.size() > ReplyLimits::kMaxLabels) {
        qWarning("Command connection: %lld labels of one scan, the first %lld are drawn",
                 qlonglong(record.labels.size()), qlonglong(ReplyLimits::kMaxLabels));
        record.labels.resize(ReplyLimits::kMaxLabels);
    }
    return record;
}

// Errors, warnings, drive and path are direct children of `scanresult`, while the scan is nested
// in `scans`. If several scans are listed, only the first is taken.
ScanresultRecord scanresult(const ReplyElement &ret)
{
    const ReplyElement e = child(ret, QStringLiteral("scanresult"));
    ScanresultRecord record;
    record.errors = childText(e, QStringLiteral("errors"));
    record.warnings = childText(e, QStringLiteral("warnings"));
    record.drive = childText(e, QStringLiteral("drive"));
    record.path = childText(e, QStringLiteral("path"));
    record.scan = childText(child(e, QStringLiteral("scans")), QStringLiteral("scan"));
    return record;
}

ReportRecord report(const ReplyElement &ret)
{
    // Without namespace processing the names keep their colon.
    const ReplyElement e = child(ret, QStringLiteral("report"));
    ReportRecord record;
    record.absFile = childText(e, QStringLiteral("file:abs"));
    record.relFile = childText(e, QStringLiteral("file:rel"));
    return record;
}

// Turns the comma-separated camera lists into choices with display names. For a `camera` text of
// "x-eye,p-eye" the camera list has six entries: off, one for x-eye and four for p-eye.
SupportRecord support(const ReplyElement &ret)
{
    const ReplyElement e = child(ret, QStringLiteral("support"));
    SupportRecord record;
    const QString normal = QStringLiteral("Normal");
    // The choice for no camera has an empty id and comes first, whatever the reply says.
    record.camera.append({QString(), localeText(QStringLiteral("LABEL_SUPPORT_CAMERA_OFF")), normal});

    const QString cameras = childText(e, QStringLiteral("camera"));
    // Ids must match exactly, blanks included, since the parts are not trimmed. An unknown id adds
    // no entry, and an empty text splits into one empty part that matches nothing, so only the off
    // entry remains.
    for (const QString &id : cameras.split(QLatin1Char(','))) {
        if (id == QLatin1String("x-eye")) {
            record.camera.append({id, localeText(QStringLiteral("LABEL_SUPPORT_CAMERA_XEYE")), normal});
        } else if (id == QLatin1String("x-eye + glowfill")) {
            record.camera.append(
                {id, localeText(QStringLiteral("LABEL_SUPPORT_CAMERA_XEYE_GLOWFILL")), normal});
        } else if (id == QLatin1String("ext-eye")) {
            record.camera.append({id, localeText(QStringLiteral("LABEL_SUPPORT_CAMERA_EXTEYE")), normal});
        } else if (id == QLatin1String("p-eye")) {
            // One locale text holds the four names, separated by commas in the order of `params`.
            // A translation with fewer parts gives "" for the rest, because value() returns an
            // empty text past the end.
            const QStringList texts =
                localeText(QStringLiteral("LABEL_SUPPORT_CAMERA_PEYE")).split(QLatin1Char(','));
            const QStringList params = {QStringLiteral("Dark"), normal, QStringLiteral("Bright"),
                                        QStringLiteral("Sun")};
            for (int i = 0; i < params.size(); ++i)
                record.camera.append({id, texts.value(i), params.at(i)});
        }
    }

    // The thermal camera names are matched to the scanner's ids by position: the third id takes
    // the third Celsius and the third Fahrenheit text. The order of the locale texts therefore has
    // to follow the order the scanner sends.
    const QStringList celsius =
        localeText(QStringLiteral("LABEL_SUPPORT_THERMOCAMERA_C")).split(QLatin1Char(','));
    const QStringList fahrenheit =
        localeText(QStringLiteral("LABEL_SUPPORT_THERMOCAMERA_F")).split(QLatin1Char(','));
    // An empty `tcamera` still splits into one empty part, so the list then holds a single entry
    // with the id "" and the first name of each scale.
    const QStringList tcameras = childText(e, QStringLiteral("tcamera")).split(QLatin1Char(','));
    for (int i = 0; i < tcameras.size(); ++i)
        record.tcamera.append({tcameras.at(i), celsius.value(i), fahrenheit.value(i)});
    return record;
}

// The internal drive gets only its name and `send` value, and nothing is read for it from the
// reply. The two USB drives are filled from child elements called like their ids.
MountRecord mount(const ReplyElement &ret)
{
    const ReplyElement e = child(ret, QStringLiteral("mount"));
    MountRecord record;
    record.access = e.attribute(QStringLiteral("access"));
    record.intern.name = localeText(QStringLiteral("LABEL_SUPPORT_DISK_INTERN"));
    record.intern.send = QStringLiteral("intern");
    record.usb1 = mountDrive(e, QStringLiteral("usb1"), QStringLiteral("LABEL_SUPPORT_DISK_USB1"));
    record.usb2 = mountDrive(e, QStringLiteral("usb2"), QStringLiteral("LABEL_SUPPORT_DISK_USB2"));
    return record;
}

// Overwrites the one record that `idx` selects and leaves the other three alone; with an unknown
// or missing `idx` none changes. The record is replaced as a whole, so its list of choices is set
// again along with the value.
void config(const ReplyElement &ret, UnitsRecord &units, TemperatureRecord &temperature,
            ShowAddRecord &showAdd, LanguageRecord &language)
{
    const ReplyElement e = child(ret, QStringLiteral("config"));
    const QString idx = e.attribute(QStringLiteral("idx"));
    const QString value = e.text();
    if (idx == QLatin1String("unit")) {
        units = UnitsRecord{value,
                            {QStringLiteral("meter"), QStringLiteral("foot"), QStringLiteral("foot + inch"),
                             QStringLiteral("yards")}};
    } else if (idx == QLatin1String("temperature")) {
        temperature = TemperatureRecord{value,
                                        {{QStringLiteral("c"), QStringLiteral("Celsius")},
                                         {QStringLiteral("f"), QStringLiteral("Fahrenheit")}}};
    } else if (idx == QLatin1String("scan_show_add")) {
        // Anything but "0" switches it on, an empty text included.
        showAdd = ShowAddRecord{value != QLatin1String("0")};
    } else if (idx == QLatin1String("language")) {
        language = LanguageRecord{value};
    }
}
} // namespace ReplyRecords
