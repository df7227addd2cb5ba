#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One RFC 5322 message with a MIME body (RFC 2045-2047, 2231): the text, then the attachments, all
// base64 so that no content can end a line or a part early. Marked unsent so mail programs open it as a
// draft; they add the sender.
struct MailMessage {
    struct Attachment {
        QString fileName;
        QString description;
        QByteArray content;
    };

    QString subject;
    QString body;
    bool isHtml = false;
    QString to, cc, bcc; // "" leaves the header off
    QList<Attachment> attachments;
    QDateTime date;
    QByteArray boundary; // must not occur in the parts; base64 lines never hold "=_"

    QByteArray toBytes() const;
};
