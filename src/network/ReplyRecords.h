#pragma once

#include "config/ScannerRecords.h"
#include "network/ReplyElement.h"

#include <QString>

// Builders of the records that the scanner's replies fill. Each takes the reply's `ret` element and
// makes the record anew, so a field the reply lacks is "" (or an empty list).
namespace ReplyRecords
{
// The text content of the first child element `name` of `parent`; "" when there is none.
QString childText(const ReplyElement &parent, const QString &name);

BatteryRecord battery(const ReplyElement &batteryElement);
UserstatusRecord userstatus(const ReplyElement &ret, const QString &currentDrive);
int mountedCount(const MountedRecord &mounted);
InfoRecord info(const ReplyElement &ret);
VersionRecord version(const ReplyElement &ret);
SerialnoRecord serialno(const ReplyElement &ret);
UsersettingsRecord usersettings(const ReplyElement &ret);
ResolutionsRecord resolutions(const ReplyElement &ret);
ResolutionReplyRecord resolution(const ReplyElement &ret);
ScanmanagementRecord scanmanagement(const ReplyElement &ret);
PrgRecord prg(const ReplyElement &ret);
QvsRecord qvs(const ReplyElement &ret, const QString &error);
ScanresultRecord scanresult(const ReplyElement &ret);
ReportRecord report(const ReplyElement &ret);
SupportRecord support(const ReplyElement &ret);
MountRecord mount(const ReplyElement &ret);

// "config" replies fill one of four records, told apart by the `idx` attribute.
void config(const ReplyElement &ret, UnitsRecord &units, TemperatureRecord &temperature,
            ShowAddRecord &showAdd, LanguageRecord &language);
} // namespace ReplyRecords
