#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The platform's mail composer: shows a composed mail to the operator, who sends it.
class MailComposer : public QObject
{
    Q_OBJECT
public:
    struct Attachment {
        QString path;
        QString text;
    };

    using QObject::QObject;

    static MailComposer *instance();
    static void setInstance(MailComposer *composer);

    // False when the device has no mail composer to hand a message to.
    virtual bool isAvailable() const = 0;
    virtual void compose(const QString &subject, const QString &body, const QString &recipient,
                         const QString &ccRecipient, const QString &bccRecipient,
                         const QList<Attachment> &attachments, bool isHtml) = 0;

Q_SIGNALS:
    // The composed mail could not be shown to the operator; `writtenPath` is the file it was saved to,
    // "" when it could not be saved either.
    void notShown(const QString &writtenPath);
    void compositionEnded();
    void attachmentFailed(const QString &path);
};
