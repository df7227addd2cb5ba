#pragma once

// The records that the scanner's replies fill. Fields are texts, "" when the scanner sent nothing;
// each reply replaces its record whole (assign a freshly built struct).

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct BatteryRecord {
    QString typ, id, connected, active;
    QString percent, voltage;
};

struct DriveEntry {
    QString mounted; // "1" when present
    QString free;
    QString name; // display text from the locale
    QString send; // drive id used in requests: "intern", "usb1", "usb2"
};

struct MountedRecord {
    DriveEntry intern, usb1, usb2;
    int free = 0; // free value of the current drive (see the reply parser)
};

struct UserstatusRecord {
    QString status;
    QString scan;
    BatteryRecord battery;
    MountedRecord mounted;
};

struct InfoRecord {
    QString typ;
    QString internalname, maxrange, ench, encl, laser, laserpower, spirit, gps;
    QString compensator;
};

struct VersionRecord {
    QString asusb;
    QString TKSServer;
};

struct SerialnoRecord {
    QString device;
    QString vetra;
};

struct UsersettingsRecord {
    QString profile, resolution, quality, power, area, username, project, drive, fileinput, file, filenext,
        path, position, positionnext, cameratyp, cameracalib, cameraparam, tcamera, add, comment, usecamera,
        uselevel, usecompass, usegps, protect, protectpassword;

    // An all-empty record is one the scanner has not sent.
    bool operator==(const UsersettingsRecord &) const = default;
};

struct ResolutionEntry {
    QString id, name, quality;
    QString inc, rps, hz, time;
};

struct ResolutionsRecord {
    QList<ResolutionEntry> resolution;
};

struct UnitsRecord {
    QString currentUnitID;
    QStringList units;
};

struct TemperatureEntry {
    QString id, text;
};

struct TemperatureRecord {
    QString currentTemperatureID;
    QList<TemperatureEntry> temperature;
};

struct ShowAddRecord {
    bool visible = false;
};

struct LanguageRecord {
    QString currentLangID;
};

struct PrgRecord {
    QString look, running, pause, step, info;
};

struct QvsPoint {
    bool valid = false;
    QString x, y, z;
};

struct QvsLabel {
    QString azimuth, elevation, col, row, line, pixel;
    QString name;
};

struct QvsRecord {
    std::optional<QvsPoint> point; // empty when the reply holds no point
    QList<QvsLabel> labels;
};

struct ScanresultRecord {
    QString errors, warnings, drive, path, scan;
};

struct ReportRecord {
    QString absFile, relFile;
};

struct CameraEntry {
    QString id, text, cameraparam;
};

struct TcameraEntry {
    QString id, textC, textF;
};

struct SupportRecord {
    QList<CameraEntry> camera;
    QList<TcameraEntry> tcamera;
};

struct MountDrive {
    QString name, send, mounted, dev, mountpoint;
};

struct MountRecord {
    QString access;
    MountDrive intern, usb1, usb2;
};

struct ResolutionReplyRecord {
    QString minvert, encoder;
    QStringList resolutions;
};

struct ScanmanagementRecord {
    QList<ResolutionEntry> external;
};

// The scanner's open question (also the shape of the data manager's own question).
struct MessageboxRecord {
    QString typ, msg, code;
    QStringList buttons, dialogButtons, lastdialogButtons;
    bool active = false;
};

struct FtpEntry {
    QString type, perms, items, owner, group, size, date, file;
};

struct FtpFolderRecord {
    QList<FtpEntry> currentFolder;
    QList<FtpEntry> currentFiles;
    QList<FtpEntry> currentProjectFiles;
    QString selectedFolder;
    QString ftpReturn;
    // A download's "550" came from the server, which has no such file; any other "550" is a download that
    // failed on the way. Set beside `ftpReturn` and emptied with it.
    bool fileMissing = false;
};

// The area picked in the bubble view for a sub-scan; number texts with "." as decimal point.
struct SubscanRecord {
    QString lfrom, lto, hfrom, hto;
    QString parent;
};

struct LocalStoreRecord {
    QString subScan;
};

#include <QMetaType>
Q_DECLARE_METATYPE(MessageboxRecord)
