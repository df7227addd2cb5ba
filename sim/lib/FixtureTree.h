#pragma once

#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The scanner's drives as folders: "intern", "usb1" and "usb2" under one root, filled at start
// with projects, scans, their preview pictures and the report file; nested, empty and project-only
// folders, and one folder ("Many") of `manyScans` scans without pictures, for long listings.
class FixtureTree
{
public:
    FixtureTree(const QString &root, const QString &modelNumber, const QSize &previewSize,
                const QString &serial, int manyScans);

    bool build(QString *error); // also writes the report file of the serial number
    QString rootPath() const { return _root; }
    QString drivePath(const QString &drive) const; // "" for an unknown drive id

    // A scan file and its preview pictures, named the way this model names them.
    bool addScan(const QString &drive, const QString &folder, const QString &name);
    // Writes "/report/<serial>.report" on the internal drive; gives its local path.
    QString writeReport(const QString &serial);

    static QStringList driveIds();

private:
    bool writeFile(const QString &path, const QByteArray &bytes);
    bool writeManyScans(const QString &folder);

    std::unique_ptr<QTemporaryDir> _temp;
    QString _root;
    QString _model;
    QSize _previewSize;
    QString _serial;
    int _manyScans;
    QString _error;
};
