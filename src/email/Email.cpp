/*
 * Serves mail requests from the bus: it builds attachments and body from the event's map and hands
 * them to the mail composer. Both ways of failing, a composer that is unavailable beforehand and
 * one that reports later that it was not shown, end in notSent(), which tells the bus.
 */
#include "email/Email.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "email/EmailContent.h"
#include "events/GlobalEvent.h"
#include "locale/LocaleText.h"
#include "platform/MailComposer.h"

#include <QStandardPaths>

Email::Email(QObject *parent) : QObject(parent) {}

void Email::init()
{
    _composer = MailComposer::instance();
    if (!_composer)
        return; // no mail service: no request is ever handled
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::SEND_EMAIL, this,
                                                        &Email::sendEmail_Handler);
    connect(_composer, &MailComposer::notShown, this, &Email::notSent);
}

void Email::notSent(const QString &writtenPath)
{
    // The form that asked keeps the operator's texts and says what became of the mail.
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SEND_EMAIL_FAILED,
                                                     QVariantMap{{QStringLiteral("path"), writtenPath}});
}

void Email::sendEmail_Handler(GlobalEvent &event)
{
    // The subscription outlasts the composer, and the guarded pointer turns null if the composer
    // is destroyed.
    if (!_composer)
        return;
    if (!_composer->isAvailable()) {
        notSent(QString());
        return;
    }
    const QVariantMap request = event.map();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Gathered before the body is built, because the body is told whether there are any
    // attachments.
    const QList<MailComposer::Attachment> attachments = EmailContent::attachments(request, documents);
    _composer->compose(localeText(QStringLiteral("INPUT_EMAIL_BODY_SUBJECT")),
                       EmailContent::body(request, localeText, !attachments.isEmpty()),
                       DynamicConfig::instance()->text(QStringLiteral("bugreportEmail")), QString(),
                       QString(), attachments, true);
}
