#pragma once

#include <QObject>
#include <QPointer>

class GlobalEvent;
class MailComposer;

// Composes the error report for the support mailbox and hands it to the platform's mail composer.
class Email : public QObject
{
    Q_OBJECT
public:
    explicit Email(QObject *parent = nullptr);

    void init();

private:
    void sendEmail_Handler(GlobalEvent &event);
    // Raises "sendEmailFailed" with `path`: where the mail was saved, "" when nowhere.
    void notSent(const QString &writtenPath);

    QPointer<MailComposer> _composer;
};
