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

// The HTML body. The bundle texts are HTML already; the request's values are escaped.
QString body(const QVariantMap &request, const TextLookup &text);

// The report file, when a scanner is connected and the request names one inside `documentsFolder`;
// a path outside it is left off, so a request cannot mail out any other file of the device.
QList<MailComposer::Attachment> attachments(const QVariantMap &request, const QString &documentsFolder);
} // namespace EmailContent
