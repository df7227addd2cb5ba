#pragma once

#include "platform/MailComposer.h"

// Writes the mail as one RFC 5322 message into the documents folder and opens it with the desktop's
// handler for such files; tells when it could not (no handler, or the file could not be written).
class DesktopMailComposer : public MailComposer
{
    Q_OBJECT
public:
    explicit DesktopMailComposer(QObject *parent = nullptr);

    bool isAvailable() const override;
    void compose(const QString &subject, const QString &body, const QString &recipient,
                 const QString &ccRecipient, const QString &bccRecipient,
                 const QList<Attachment> &attachments, bool isHtml) override;
};
