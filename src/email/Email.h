#pragma once

#include <QObject>

class GlobalEvent;

// Composes the error report for the support mailbox and hands it to the platform's mail composer.
class Email : public QObject
{
    Q_OBJECT
public:
    explicit Email(QObject *parent = nullptr);

    void init();
};
