#pragma once

#include <QObject>
#include <QString>

// The interface record of the network check. One object for the app's run, published by pointer in
// the registry slot `wifiConnector`, so every reader sees each later check's values.
class WIFIObj : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool active MEMBER active)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString broadcast MEMBER broadcast)
    Q_PROPERTY(QString server MEMBER server)
public:
    using QObject::QObject;

    QString name;
    bool active = false;
    QString address;   // the device's own address; emptied by every check
    QString broadcast; // the broadcast address that went with it
    QString server;    // the scanner's address, set when a probe starts
};
