/*
 * Simulates a scanner in memory, with a timer in place of real scanning. `startScan` checks the
 * options and starts the timer; its timeout or `finishScan` leads to `completeScan`, while
 * `abortScan` ends the scan without a new result. State changes go through `setState`, which emits
 * `stateChanged` and arms the one-time end report that `takeStatusCode` hands out. Progress and
 * step are worked out from elapsed time when asked for, not stored. A message box holds a scan
 * through the same pause that `togglePause` gives other callers, and its answer resumes the scan
 * only if the box had paused it.
 */
#include "ScannerModel.h"

#include <QRegularExpression>

#include <cmath>

namespace
{
// The names `setUserSetting` accepts. The constructor gives each of them a default, so a new name
// needs an entry in both places.
const char *const settingNames[] = {
    "profile",  "resolution",     "quality",   "power",       "area",        "username",
    "project",  "drive",          "fileinput", "file",        "filenext",    "path",
    "position", "positionnext",   "cameratyp", "cameracalib", "cameraparam", "tcamera",
    "add",      "comment",        "usecamera", "uselevel",    "usecompass",  "usegps",
    "protect",  "protectpassword"};

bool hasControlOrBackslash(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c == QLatin1Char('\\'))
            return true;
    }
    return false;
}

// The newline keeps the two parts apart: joined with "/", folder "a/b" with file "c" and folder
// "a" with file "b/c" would share one key. `startScan` accepts no control characters in either
// name.
QString labelKey(const QString &path, const QString &file)
{
    return path + QLatin1Char('\n') + file;
}
} // namespace

ScannerModel::ScannerModel(QObject *parent) : QObject(parent)
{
    struct Row {
        const char *id, *name;
        int points;
    };
    // Finer resolutions take longer; "h" is the finest, the default of the app's sub-scans.
    const Row rows[] = {{"a", "1/32", 1280}, {"b", "1/20", 2048}, {"c", "1/16", 2560}, {"d", "1/10", 4096},
                        {"e", "1/8", 5120},  {"f", "1/5", 8192},  {"g", "1/4", 10240}, {"h", "1/2", 20480}};
    for (const Row &row : rows) {
        // Each resolution is entered once per quality, so the list has 32 rows and
        // `findResolution` needs both values to pick one.
        for (int quality = 1; quality <= 4; ++quality) {
            Resolution r;
            r.id = QString::fromLatin1(row.id);
            r.name = QString::fromLatin1(row.name);
            r.quality = QString::number(quality);
            // Degrees between two points: "d" has 4096 on the full circle, so 360 / 4096 gives
            // "0.0879".
            r.inc = QString::number(360.0 / row.points, 'f', 4);
            r.rps = QString::number(quality <= 2 ? 100 : 50);
            // Halves with each quality step: 1016000, 508000, 254000, 127000.
            r.hz = QString::number(1016000 / (1 << (quality - 1)));
            // Integer division comes first, so the time grows in whole multiples of 30 s: "d" at
            // quality 2 is 4096 / 1280 = 3, times 30, times 2, which makes 180 s. "b" also divides
            // to 1 and takes as long as "a".
            r.timeSec = row.points / 1280 * 30 * (1 << (quality - 1));
            _resolutions.append(r);
        }
    }

    const QMap<QString, QString> defaults = {{"profile", "Outdoor"},
                                             {"resolution", "d"},
                                             {"quality", "2"},
                                             {"power", "100"},
                                             {"area", "360"},
                                             {"username", "Operator"},
                                             {"project", "Site_A"},
                                             {"drive", "intern"},
                                             {"fileinput", "Scan"},
                                             {"file", "Scan_002"},
                                             {"filenext", "Scan_003"},
                                             {"path", "Projects/Site_A"},
                                             {"position", "2"},
                                             {"positionnext", "3"},
                                             {"cameratyp", "x-eye"},
                                             {"cameracalib", "1"},
                                             {"cameraparam", "Normal"},
                                             {"tcamera", "0"},
                                             {"add", ""},
                                             {"comment", ""},
                                             {"usecamera", "1"},
                                             {"uselevel", "1"},
                                             {"usecompass", "0"},
                                             {"usegps", "0"},
                                             {"protect", "0"},
                                             {"protectpassword", ""}};
    _settings = defaults;

    _drives = {
        {QStringLiteral("intern"), true, 73.5, QStringLiteral("/dev/mmcblk0p3"), QStringLiteral("/data")},
        {QStringLiteral("usb1"), true, 41.2, QStringLiteral("/dev/sda1"), QStringLiteral("/media/usb1")},
        {QStringLiteral("usb2"), false, 0, QString(), QString()}};

    _lastScan = {QStringLiteral("intern"), QStringLiteral("Projects/Site_A"), QStringLiteral("Scan_002"), 0,
                 0};

    // Single shot, because one timeout ends one scan; `startScan` and the resume in `togglePause`
    // start it again with their own length.
    _scanTimer.setSingleShot(true);
    connect(&_scanTimer, &QTimer::timeout, this, &ScannerModel::completeScan);
}

QString ScannerModel::typeText() const
{
    return QStringLiteral("orvide ") + _model;
}

// The pointer leads into `_resolutions`, which is filled in the constructor and not changed
// afterwards, so it holds as long as the model lives. It is null for an unknown pair.
const ScannerModel::Resolution *ScannerModel::findResolution(const QString &id, const QString &quality) const
{
    for (const Resolution &r : _resolutions) {
        if (r.id == id && r.quality == quality)
            return &r;
    }
    return nullptr;
}

QStringList ScannerModel::units()
{
    return {QStringLiteral("meter"), QStringLiteral("foot"), QStringLiteral("foot + inch"),
            QStringLiteral("yards")};
}

bool ScannerModel::setUnit(const QString &unit)
{
    if (!units().contains(unit))
        return false;
    _unit = unit;
    return true;
}

bool ScannerModel::setTemperatureUnit(const QString &unit)
{
    if (unit != QLatin1String("c") && unit != QLatin1String("f"))
        return false;
    _temperature = unit;
    return true;
}

bool ScannerModel::setLanguage(const QString &language)
{
    // Accepts codes such as "de" or "de_AT" and refuses "DE" or "de-AT". Being static, the pattern
    // is compiled once.
    static const QRegularExpression code(QStringLiteral("^[a-z]{2}(_[A-Z]{2})?$"));
    if (!code.match(language).hasMatch())
        return false;
    _language = language;
    return true;
}

bool ScannerModel::setClock(const QString &date, const QString &time)
{
    const QDate d = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    const QTime t = QTime::fromString(time, QStringLiteral("hh.mm.ss"));
    if (!d.isValid() || !t.isValid())
        return false;
    // Keeps the distance to the host's clock rather than the time itself, so the simulated clock
    // runs on: set one hour ahead, the offset is 3600000 ms and `clock` adds it at every call.
    _clockOffsetMs = QDateTime::currentDateTime().msecsTo(QDateTime(d, t));
    return true;
}

QDateTime ScannerModel::clock() const
{
    return QDateTime::currentDateTime().addMSecs(_clockOffsetMs);
}

QStringList ScannerModel::userSettingNames()
{
    QStringList names;
    for (const char *name : settingNames)
        names.append(QString::fromLatin1(name));
    return names;
}

// An unknown name is dropped silently, which keeps the map to the listed settings.
void ScannerModel::setUserSetting(const QString &name, const QString &value)
{
    if (userSettingNames().contains(name))
        _settings.insert(name, value);
}

// An unknown id gives a default Drive, whose `mounted` is false, so `startScan` refuses it just
// like an empty port.
ScannerModel::Drive ScannerModel::drive(const QString &id) const
{
    for (const Drive &d : _drives) {
        if (d.id == id)
            return d;
    }
    return {};
}

void ScannerModel::setDriveMounted(const QString &id, bool mounted)
{
    for (Drive &d : _drives) {
        // The internal drive cannot be unmounted or reset here; an unknown id changes nothing.
        if (d.id != id || d.id == QLatin1String("intern"))
            continue;
        d.mounted = mounted;
        d.freePercent = mounted ? 55.0 : 0;
        const QString number = d.id.right(1);
        d.dev =
            mounted ? QStringLiteral("/dev/sd%11").arg(number == QLatin1String("1") ? 'a' : 'b') : QString();
        d.mountpoint = mounted ? QStringLiteral("/media/") + d.id : QString();
    }
}

void ScannerModel::setDriveFree(const QString &id, double percent)
{
    for (Drive &d : _drives) {
        if (d.id == id)
            d.freePercent = percent;
    }
}

// Time spent scanning without the pauses: the stretches banked by `togglePause`, plus the current
// one while the scan runs.
qint64 ScannerModel::elapsedScanMs() const
{
    if (_state == State::Scanning)
        return _scanDoneMs + _scanClock.elapsed();
    return _scanDoneMs;
}

int ScannerModel::progress() const
{
    switch (_state) {
    case State::Idle:
    case State::Aborted:
        return 0;
    case State::Finished:
        return 100;
    case State::Scanning:
    case State::Paused:
        break;
    }
    // Keeps the division below from a zero length.
    if (_currentScanMs <= 0)
        return 99;
    // Capped at 99, because 100 is kept for the Finished state: the time may be up before the
    // timer's event has been handled. 90000 of 180000 ms gives 50.
    return int(qMin<qint64>(99, elapsedScanMs() * 100 / _currentScanMs));
}

// Derived from progress alone, so a paused scan keeps its step. For example 9 percent gives 10, 74
// gives 50, 80 gives 55 and 99 gives 65; `stepInfo` has a text for each of these codes, so change
// both together.
int ScannerModel::step() const
{
    if (_state != State::Scanning && _state != State::Paused)
        return -1;
    const int p = progress();
    if (p < 10)
        return 10;
    if (p < 75)
        return 50;
    if (p < 85)
        return 55;
    return 65;
}

QString ScannerModel::stepInfo() const
{
    switch (step()) {
    case 10:
        return QStringLiteral("Leveling");
    case 50:
        return QStringLiteral("Scanning");
    case 55:
        return QStringLiteral("Taking pictures");
    case 65:
        return QStringLiteral("Processing");
    default:
        return QString();
    }
}

// All checks come before the first change, so a refused call leaves the settings, the options of
// the last scan and the state as they were.
QString ScannerModel::startScan(const QMap<QString, QString> &options)
{
    if (_state == State::Scanning || _state == State::Paused)
        return QStringLiteral("Scan in progress");
    // The default applies only when the option is absent; a "drive" that is present but empty is
    // looked up as it is and refused.
    const QString driveId = options.value(QStringLiteral("drive"), QStringLiteral("intern"));
    if (!drive(driveId).mounted)
        return QStringLiteral("Drive not mounted");
    const Resolution *res =
        findResolution(options.value(QStringLiteral("resolution")), options.value(QStringLiteral("quality")));
    if (!res)
        return QStringLiteral("Unknown resolution or quality");
    // Names end up as folders and files on the drive: keep them inside it.
    const QString path = options.value(QStringLiteral("path"));
    // Compares whole segments, so "a/../b" is refused while "a..b" passes. An empty path has no
    // segments and is accepted.
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (path.startsWith(QLatin1Char('/')) || segments.contains(QStringLiteral("..")) ||
        segments.contains(QStringLiteral(".")) || hasControlOrBackslash(path))
        return QStringLiteral("Invalid path");
    // Without a name the scan takes the stored next one. The checks below run on the result, so a
    // bad stored name is refused as well.
    QString file = options.value(QStringLiteral("file"));
    if (file.isEmpty())
        file = _settings.value(QStringLiteral("filenext"));
    if (file.isEmpty() || file.startsWith(QLatin1Char('.')) || file.contains(QLatin1Char('/')) ||
        hasControlOrBackslash(file))
        return QStringLiteral("Invalid file name");

    _scanOptions = options;
    // Stores the drive actually used, since `completeScan` reads only these saved options and
    // would otherwise find none when the default was taken.
    _scanOptions.insert(QStringLiteral("drive"), driveId);
    if (options.contains(QStringLiteral("memorize")))
        memorize(options, driveId);
    _scanOptions.insert(QStringLiteral("file"), file);
    // A duration set by `setScanDurationMs` wins over the table: without it "d" at quality 2 runs
    // 180000 ms.
    _currentScanMs = _scanDurationMs > 0 ? _scanDurationMs : res->timeSec * 1000;
    _scanDoneMs = 0;
    _scanClock.start();
    _scanTimer.start(_currentScanMs);
    // Comes last, so that a slot on `stateChanged` asking for progress already finds the new
    // scan's length and clock.
    setState(State::Scanning);
    return QString();
}

bool ScannerModel::togglePause()
{
    if (_state == State::Scanning) {
        // Banks the running stretch before the state changes, because `elapsedScanMs` ignores the
        // clock once the scan is paused.
        _scanDoneMs += _scanClock.elapsed();
        _scanTimer.stop();
        setState(State::Paused);
        return true;
    }
    if (_state == State::Paused) {
        // The clock starts from zero again, so the pause is not counted. A scan of 180000 ms
        // paused after 60000 gets a timer of 120000; the lower bound of 0 covers a pause that came
        // after the time was up.
        _scanClock.start();
        _scanTimer.start(int(qMax<qint64>(0, _currentScanMs - _scanDoneMs)));
        setState(State::Scanning);
        return true;
    }
    return false;
}

// `_lastScan` stays that of the scan before and `scanCompleted` is not emitted. Settings memorised
// at the start remain, but the names do not count up.
bool ScannerModel::abortScan()
{
    if (_state != State::Scanning && _state != State::Paused)
        return false;
    _scanTimer.stop();
    _scanDoneMs = 0;
    setState(State::Aborted);
    return true;
}

void ScannerModel::finishScan()
{
    if (_state == State::Scanning || _state == State::Paused)
        completeScan();
}

void ScannerModel::completeScan()
{
    // Needed when `finishScan` calls this early: the timer would otherwise fire later and complete
    // the scan a second time.
    _scanTimer.stop();
    const QString name = _scanOptions.value(QStringLiteral("file"));
    // Set before `setState`, so a slot on `stateChanged` already reads the new result from
    // `lastScan`.
    _lastScan = {_scanOptions.value(QStringLiteral("drive")), _scanOptions.value(QStringLiteral("path")),
                 name, 0, 0};
    // With file "Scan_003" and scanpos "3" this leaves file "Scan_003", filenext "Scan_004",
    // position "3" and positionnext "4".
    if (_scanOptions.contains(QStringLiteral("memorize"))) {
        const QString position = _scanOptions.value(QStringLiteral("scanpos"));
        _settings.insert(QStringLiteral("file"), name);
        _settings.insert(QStringLiteral("filenext"), nextName(name));
        _settings.insert(QStringLiteral("position"), position);
        _settings.insert(QStringLiteral("positionnext"), nextName(position));
    }
    setState(State::Finished);
    Q_EMIT scanCompleted(_lastScan);
}

// Runs at the start of a scan, so "filenext" and "positionnext" hold that scan's own values until
// `completeScan` moves them on. The drive comes separately because its default has been filled in.
void ScannerModel::memorize(const QMap<QString, QString> &options, const QString &driveId)
{
    // An option that is absent stores an empty value and so clears the earlier setting. Several
    // settings have another name than their option, such as "username" from "operator".
    auto store = [this, &options](const char *setting, const char *option) {
        _settings.insert(QString::fromLatin1(setting), options.value(QString::fromLatin1(option)));
    };
    // An empty name is not stored, as that would wipe the "filenext" the scan is about to use.
    const QString file = options.value(QStringLiteral("file"));
    if (!file.isEmpty())
        _settings.insert(QStringLiteral("filenext"), file);
    store("path", "path");
    store("project", "project");
    store("resolution", "resolution");
    store("quality", "quality");
    QString camera = options.value(QStringLiteral("camera"));
    if (camera == QLatin1String("xeye") && options.contains(QStringLiteral("glowfill")))
        camera = QStringLiteral("x-eye + glowfill");
    _settings.insert(QStringLiteral("cameratyp"), camera);
    store("cameraparam", "cameraparam");
    store("tcamera", "tcam");
    // The presence of either option counts, whatever its value.
    const bool level =
        options.contains(QStringLiteral("compensator")) || options.contains(QStringLiteral("spirit"));
    _settings.insert(QStringLiteral("uselevel"), level ? QStringLiteral("1") : QStringLiteral("0"));
    _settings.insert(QStringLiteral("drive"), driveId);
    store("username", "operator");
    store("positionnext", "scanpos");
    store("comment", "comment");
    store("add", "uservalues");
}

QString ScannerModel::nextName(const QString &name)
{
    // "Scan_009" -> "Scan_010": the trailing number counts up, keeping its width.
    static const QRegularExpression trailing(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch m = trailing.match(name);
    // "Scan" becomes "Scan_1", while an empty name stays empty.
    if (!m.hasMatch())
        return name.isEmpty() ? name : name + QStringLiteral("_1");
    // The width is a minimum, so "Scan_999" grows to "Scan_1000".
    const QString digits = m.captured(2);
    return m.captured(1) +
           QStringLiteral("%1").arg(digits.toLongLong() + 1, digits.size(), 10, QLatin1Char('0'));
}

// Reading changes the state of the report: after an end the first call gives "1" and the next "0",
// so two callers polling the same model would take it from each other.
QString ScannerModel::takeStatusCode()
{
    switch (_state) {
    case State::Scanning:
        return QStringLiteral("2");
    case State::Paused:
        return QStringLiteral("5");
    default:
        break;
    }
    if (_endUnreported) {
        _endUnreported = false;
        return QStringLiteral("1");
    }
    return QStringLiteral("0");
}

// Arms the end report before the signal, so a slot may already fetch it. Starting a new scan
// disarms it, and an end nobody has asked for by then is not reported.
void ScannerModel::setState(State state)
{
    if (_state == state)
        return;
    _state = state;
    // A scanner reports ready once after a scan has ended, whether it finished or was aborted.
    _endUnreported = state == State::Finished || state == State::Aborted;
    Q_EMIT stateChanged(state);
}

QList<ScannerModel::Label> ScannerModel::labels(const QString &path, const QString &file) const
{
    return _labels.value(labelKey(path, file));
}

// Labels are appended without a check for duplicates, and the scan need not exist.
ScannerModel::Label ScannerModel::addLabel(const QString &path, const QString &file, const QString &name,
                                           double azimuth, double elevation, const QString &azimuthText,
                                           const QString &elevationText)
{
    Label label;
    label.name = name;
    label.azimuth = azimuthText;
    label.elevation = elevationText;
    // Grid position in a scan of 10 lines and pixels per degree.
    label.line = int(std::lround(elevation * 10));
    // Rounds to the nearest pixel, halves away from zero: azimuth 45.67 gives 457.
    label.pixel = int(std::lround(azimuth * 10));
    label.row = label.line;
    label.col = label.pixel;
    _labels[labelKey(path, file)].append(label);
    return label;
}

bool ScannerModel::deleteLabel(const QString &path, const QString &file, int index)
{
    // The lookup adds an empty list for an unknown scan, for which the range check then refuses
    // every index. After a removal the later labels move down by one.
    QList<Label> &list = _labels[labelKey(path, file)];
    if (index < 0 || index >= list.size())
        return false;
    list.removeAt(index);
    return true;
}

// A second box replaces the first. If the first already holds the scan, the state is Paused and
// `_heldByBox` stays true, so the answer still resumes it; a scan paused before any box opened
// leaves it false.
void ScannerModel::openMessageBox(const MessageBox &box)
{
    _box = box;
    _boxActive = true;
    // The scanner holds a running scan until the operator has answered.
    if (_state == State::Scanning)
        _heldByBox = togglePause();
}

// An answer it does not know also gives "" and leaves the box open and the scan held.
QString ScannerModel::answerMessageBox(const QString &answer)
{
    if (!_boxActive)
        return QString();
    QString word;
    if (answer == QLatin1String("ignore"))
        word = QStringLiteral("ignored");
    else if (answer == QLatin1String("abort"))
        word = QStringLiteral("aborted");
    else if (answer == QLatin1String("3") || answer == QLatin1String("retry"))
        word = QStringLiteral("retried");
    else if (answer == QLatin1String("yes") || answer == QLatin1String("no"))
        word = answer;
    else
        return QString();
    // Both flags are cleared before the scan is touched, because aborting or resuming emits
    // `stateChanged` and its slots should find the box closed.
    _boxActive = false;
    const bool held = _heldByBox;
    _heldByBox = false;
    // An abort also ends a scan that was paused before the box opened. Otherwise the state is
    // checked again, since the scan may have ended or been resumed meanwhile, and `togglePause`
    // would then pause a running one.
    if (word == QLatin1String("aborted"))
        abortScan();
    else if (held && _state == State::Paused)
        togglePause();
    return word;
}
