/*
 * Builds a mail in memory, saves it under a fresh name and hands the file to the desktop to open.
 * Unreadable attachments are reported and left out while the mail goes on; a missing folder or a
 * failed write ends the call with an empty path in notShown, and a refused opening sends the saved
 * file's path.
 */
#include "platform/desktop/DesktopMailComposer.h"

#include "platform/AppSettings.h"
#include "platform/desktop/MailMessage.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace
{
QString freshMessagePath(const QDir &folder, const QDateTime &now)
{
    const QString stem = QStringLiteral("support-request-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".eml"));
    // A second mail within the same second gets "-2", a third "-3", so an earlier message is not
    // overwritten.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(stem + QStringLiteral("-%1.eml").arg(n));
    return path;
}
} // namespace

DesktopMailComposer::DesktopMailComposer(QObject *parent) : MailComposer(parent) {}

bool DesktopMailComposer::isAvailable() const
{
    return AppSettings::current().mailComposer;
}

void DesktopMailComposer::compose(const QString &subject, const QString &body, const QString &recipient,
                                  const QString &ccRecipient, const QString &bccRecipient,
                                  const QList<Attachment> &attachments, bool isHtml)
{
    MailMessage message;
    message.subject = subject;
    message.body = body;
    message.isHtml = isHtml;
    message.to = recipient;
    message.cc = ccRecipient;
    message.bcc = bccRecipient;
    message.date = QDateTime::currentDateTime();
    // Random 64 bits in hex make it very unlikely that a line of the body or an attachment equals
    // the separator.
    message.boundary = "=_qv_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    for (const Attachment &attachment : attachments) {
        QFile file(attachment.path);
        if (!file.open(QIODevice::ReadOnly)) {
            Q_EMIT attachmentFailed(attachment.path);
            continue;
        }
        message.attachments.append({QFileInfo(attachment.path).fileName(), attachment.text, file.readAll()});
    }

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir folder(documents);
    if (documents.isEmpty() || !folder.mkpath(QStringLiteral("."))) {
        qWarning("DesktopMailComposer: no documents folder");
        Q_EMIT notShown(QString());
        return;
    }
    QSaveFile out(freshMessagePath(folder, message.date));
    // QSaveFile writes to a temporary file and puts it under the final name in commit(), so a
    // failure at any of the three steps leaves no half-written message.
    if (!out.open(QIODevice::WriteOnly) || out.write(message.toBytes()) < 0 || !out.commit()) {
        qWarning("DesktopMailComposer: cannot write %s", qPrintable(out.fileName()));
        Q_EMIT notShown(QString());
        return;
    }
    // The desktop's handler for message files starts the mail program with the file as an argument.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(out.fileName())))
        Q_EMIT notShown(QDir::toNativeSeparators(out.fileName()));
}
