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
}

void Email::sendEmail_Handler(GlobalEvent &event)
{
    if (!_composer || !_composer->isAvailable())
        return;
    const QVariantMap request = event.map();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QList<MailComposer::Attachment> attachments = EmailContent::attachments(request, documents);
    _composer->compose(localeText(QStringLiteral("INPUT_EMAIL_BODY_SUBJECT")),
                       EmailContent::body(request, localeText, !attachments.isEmpty()),
                       DynamicConfig::instance()->text(QStringLiteral("bugreportEmail")), QString(),
                       QString(), attachments, true);
}
