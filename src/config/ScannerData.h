#pragma once

#include "config/ScannerRecords.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The shared scanner model: one object owned by the registry, handed out by pointer, so every
// reader sees every change at once. The link fills the reply records; screens write their own fields.
struct ScannerData {
    // identity
    InfoRecord info;
    SerialnoRecord serialno;
    VersionRecord version;

    // settings
    UsersettingsRecord usersettings;
    bool hasUsersettings = false; // a "usersettings" reply has arrived
    ResolutionsRecord resolutions;
    SupportRecord support;
    UnitsRecord units;
    TemperatureRecord temperature;
    ShowAddRecord showAdd;
    LanguageRecord language;

    // status
    UserstatusRecord userstatus;
    BatteryRecord battery;
    PrgRecord prg;
    QString event;
    std::optional<MessageboxRecord> messagebox; // absent until the first connection resets it
    bool active = false;

    // FTP request and result
    QString ftpCommand, ftpCommandParams, currentDrive, process, filename;
    FtpFolderRecord ftpFolder;

    // scan viewing
    ScanresultRecord scanresult;
    QString picUrl, picLabel, drive;
    QvsRecord qvs;
    std::optional<SubscanRecord> subscan; // none: no area waiting
    bool lastScan = false;

    // what the home screen remembers between its instances
    bool scanProgress = false;
    QString scannerSteps;
    QString scannerIP;
    bool firstStart = false;

    // hand-over fields
    QVariant answer; // "ignore", "abort" or 3; invalid/"" when none
    LocalStoreRecord localStore;
    ReportRecord report;
    bool socketFirstStart = false;

    // records that no screen reads
    MountRecord mounted;
    ResolutionReplyRecord resolution;
    ScanmanagementRecord scanmanagement;

    // the link's own bookkeeping
    QString params;
    QString cmd, error, msg;
    QStringList orderSequence;
    QString oldDrive;
    bool ftpActive = false;
    bool rootFtpFolder = false;
    QString passivFtpIP;
    int passivFtpPort = 0;
};
