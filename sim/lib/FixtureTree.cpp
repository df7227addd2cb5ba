#include "FixtureTree.h"

#include "PanoramaPicture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>

FixtureTree::FixtureTree(const QString &root, const QString &modelNumber, const QSize &previewSize,
                         const QString &serial, int manyScans)
    : _root(root), _model(modelNumber), _previewSize(previewSize), _serial(serial), _manyScans(manyScans)
{
}

QStringList FixtureTree::driveIds()
{
    return {QStringLiteral("intern"), QStringLiteral("usb1"), QStringLiteral("usb2")};
}

QString FixtureTree::drivePath(const QString &drive) const
{
    // An id outside the list never becomes part of a path: "../x" gives an empty string, not a
    // folder above the root.
    if (!driveIds().contains(drive))
        return QString();
    return _root + QLatin1Char('/') + drive;
}

bool FixtureTree::writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile does not create missing folders, so the parent comes first. mkpath also succeeds when
    // the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        _error = QStringLiteral("cannot make the folder of ") + path;
        return false;
    }
    QFile file(path);
    // A short write counts as a failure too. Truncate lets a second run over the same root replace
    // the old content.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        _error = QStringLiteral("cannot write ") + path;
        return false;
    }
    return true;
}

bool FixtureTree::build(QString *error)
{
    if (_root.isEmpty()) {
        _temp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qv-scanner-sim-XXXXXX"));
        if (!_temp->isValid()) {
            *error = QStringLiteral("cannot make a temporary folder: ") + _temp->errorString();
            return false;
        }
        _root = _temp->path();
    }
    _root = QDir(_root).absolutePath();
    for (const QString &drive : driveIds()) {
        if (!QDir().mkpath(drivePath(drive))) {
            *error = QStringLiteral("cannot make ") + drivePath(drive);
            return false;
        }
    }
    const QString intern = drivePath(QStringLiteral("intern"));
    const QString usb1 = drivePath(QStringLiteral("usb1"));
    const QByteArray project = "<project><name>%1</name></project>\n";
    bool ok =
        writeFile(intern + QStringLiteral("/Projects/Site_A.qvprj"),
                  QByteArray(project).replace("%1", "Site_A")) &&
        writeFile(intern + QStringLiteral("/Projects/Site_B.qvprj"),
                  QByteArray(project).replace("%1", "Site_B")) &&
        writeFile(intern + QStringLiteral("/Projects/Site_A/notes.txt"), "Site A, ground floor\n") &&
        writeFile(intern + QStringLiteral("/.system/config.txt"), "hidden\n") &&
        writeFile(intern + QStringLiteral("/Projects/Archive/Old_1.qvprj"),
                  QByteArray(project).replace("%1", "Old_1")) &&
        writeFile(intern + QStringLiteral("/Projects/Archive/Old_2.qvprj"),
                  QByteArray(project).replace("%1", "Old_2")) &&
        writeManyScans(intern + QStringLiteral("/Many")) &&
        writeFile(usb1 + QStringLiteral("/Export/Office.qvprj"),
                  QByteArray(project).replace("%1", "Office")) &&
        QDir().mkpath(intern + QStringLiteral("/Projects/Site_B")) &&
        addScan(QStringLiteral("intern"), QStringLiteral("Projects/Site_A"), QStringLiteral("Scan_001")) &&
        addScan(QStringLiteral("intern"), QStringLiteral("Projects/Site_A"), QStringLiteral("Scan_002")) &&
        addScan(QStringLiteral("intern"), QStringLiteral("Projects/Site_A/Floor_1"),
                QStringLiteral("Scan_101")) &&
        addScan(QStringLiteral("intern"), QStringLiteral("Scans"), QStringLiteral("Scan_001")) &&
        addScan(QStringLiteral("intern"), QString(), QStringLiteral("Scan_100")) &&
        addScan(QStringLiteral("usb1"), QStringLiteral("Export"), QStringLiteral("Scan_010")) &&
        addScan(QStringLiteral("usb2"), QStringLiteral("Backup"), QStringLiteral("Scan_020")) &&
        !writeReport(_serial).isEmpty();
    if (!ok)
        *error = _error;
    return ok;
}

bool FixtureTree::writeManyScans(const QString &folder)
{
    // Zero or less means no "Many" folder at all, which still counts as success.
    if (_manyScans <= 0)
        return true;
    if (!QDir().mkpath(folder)) {
        _error = QStringLiteral("cannot make ") + folder;
        return false;
    }
    for (int i = 1; i <= _manyScans; ++i) {
        // Five digits with leading zeros, so 7 becomes "Scan_00007" and sorting by name follows
        // the numbers up to 99999.
        const QString name = QStringLiteral("Scan_%1").arg(i, 5, 10, QLatin1Char('0'));
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".qvs"));
        // Each file holds just the five bytes of the header line. The folder exists by now, so
        // writeFile and its mkpath per file are not needed.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("QVS1\n") != 5) {
            _error = QStringLiteral("cannot write ") + file.fileName();
            return false;
        }
    }
    return true;
}

bool FixtureTree::addScan(const QString &drive, const QString &folder, const QString &name)
{
    const QString base = drivePath(drive);
    if (base.isEmpty() || name.isEmpty())
        return false;
    // An empty folder name puts the scan straight into the drive's root, without a double slash in
    // the path.
    const QString dir = folder.isEmpty() ? base : base + QLatin1Char('/') + folder;
    QByteArray scan = "QVS1\n";
    scan.append(name.toUtf8()).append('\n');
    if (!writeFile(dir + QLatin1Char('/') + name + QStringLiteral(".qvs"), scan))
        return false;
    const QImage picture = PanoramaPicture::draw(_previewSize, name);
    // This model keeps its pictures beside the scan, the others in a hidden folder.
    if (_model.contains(QLatin1String("7340"))) {
        // For "Scan_001" this leads to "Scan_001.preview.png" and "Scan_001.preview.jpg" next to
        // "Scan_001.qvs".
        const QString stem = dir + QLatin1Char('/') + name;
        if (!picture.save(stem + QStringLiteral(".preview.png"), "PNG", 80) ||
            !picture.save(stem + QStringLiteral(".preview.jpg"), "JPG", 85)) {
            _error = QStringLiteral("cannot write the pictures of ") + stem;
            return false;
        }
        return true;
    }
    const QString temp = dir + QStringLiteral("/.temp");
    // QImage::save does not create folders. If this step fails, the save below fails as well and
    // reports it.
    QDir().mkpath(temp);
    if (!picture.save(temp + QLatin1Char('/') + name + QStringLiteral(".pano360rf.preview.png"), "PNG", 80)) {
        _error = QStringLiteral("cannot write the picture of ") + name;
        return false;
    }
    return true;
}

QString FixtureTree::writeReport(const QString &serial)
{
    // The serial becomes a file name. A separator would move the report into another folder, and a
    // leading dot would hide it.
    if (serial.isEmpty() || serial.contains(QLatin1Char('/')) || serial.contains(QLatin1Char('\\')) ||
        serial.startsWith(QLatin1Char('.'))) {
        _error = QStringLiteral("the serial number cannot name a file: ") + serial;
        return QString();
    }
    const QString path =
        drivePath(QStringLiteral("intern")) + QStringLiteral("/report/") + serial + QStringLiteral(".report");
    QByteArray text = "Scanner report\nserial: ";
    text.append(serial.toUtf8()).append("\ncreated: ");
    text.append(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8()).append("\nerrors: none\n");
    // The path doubles as the success flag: build only tests that it is not empty.
    return writeFile(path, text) ? path : QString();
}
