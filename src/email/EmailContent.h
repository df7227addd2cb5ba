#pragma once

#include "platform/MailComposer.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

// The error report's pieces, built from the request of "sendEmail" (fields `active`, `scanner`, `serial`,
// `firmware`, `path`, `error`, `comment`). Pure: the bundle texts come from `text`.
namespace EmailContent
{
using TextLookup = std::function<QString(const QString &key)>;

// The HTML body. The bundle texts are HTML already; the request's values are escaped. The log-file
// line says "attached" only when `logAttached`: the attachments() of the same request are not empty.
QString body(const QVariantMap &request, const TextLookup &text, bool logAttached);

// The report file, when a scanner is connected and the request names one inside `documentsFolder`
// that holds something; a path outside it is left off, so a request cannot mail out any other file
// of the device, and a missing or empty file (a download that failed) is no report.
QList<MailComposer::Attachment> attachments(const QVariantMap &request, const QString &documentsFolder);
} // namespace EmailContent
