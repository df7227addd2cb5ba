#pragma once

#include "config/ScannerData.h"

#include <QString>
#include <QVariantMap>

// What the error report screen reads from the scanner model, without the screen around it.
namespace BugReportRequest
{
// The error code of a scanner message box that still waits for its answer; "" without one.
QString activeErrorCode(const ScannerData &data);

// The data of "sendEmail": `active`, and while a scanner is connected its `scanner`, `serial` and
// `firmware`, with the operator's `error` and `comment` and the report file's `path`. Nothing else of the
// model goes along, so no login or other secret of the link can end up in a mail.
QVariantMap emailRequest(const ScannerData &data, const QString &path, const QString &error,
                         const QString &comment);

// The report file's name, on the scanner under "/report/" on the internal drive and locally in the
// download folder.
QString reportFileName(const ScannerData &data);
} // namespace BugReportRequest
