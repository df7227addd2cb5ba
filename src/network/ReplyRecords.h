#pragma once

#include "config/ScannerRecords.h"

#include <QDomElement>
#include <QString>

// Builders of the records that the scanner's replies fill. Each takes the reply's `ret` element and
// makes the record anew, so a field the reply lacks is "" (or an empty list).
namespace ReplyRecords
{
// The text content of the first child element `name` of `parent`; "" when there is none.
QString childText(const QDomElement &parent, const QString &name);

BatteryRecord battery(const QDomElement &batteryElement);
UserstatusRecord userstatus(const QDomElement &ret, const QString &currentDrive);
int mountedCount(const MountedRecord &mounted);
InfoRecord info(const QDomElement &ret);
VersionRecord version(const QDomElement &ret);
SerialnoRecord serialno(const QDomElement &ret);
UsersettingsRecord usersettings(const QDomElement &ret);
ResolutionsRecord resolutions(const QDomElement &ret);
ResolutionReplyRecord resolution(const QDomElement &ret);
ScanmanagementRecord scanmanagement(const QDomElement &ret);
PrgRecord prg(const QDomElement &ret);
QvsRecord qvs(const QDomElement &ret, const QString &error);
ScanresultRecord scanresult(const QDomElement &ret);
ReportRecord report(const QDomElement &ret);
SupportRecord support(const QDomElement &ret);
MountRecord mount(const QDomElement &ret);

// "config" replies fill one of four records, told apart by the `idx` attribute.
void config(const QDomElement &ret, UnitsRecord &units, TemperatureRecord &temperature,
            ShowAddRecord &showAdd, LanguageRecord &language);
} // namespace ReplyRecords
