#pragma once

#include <QList>
#include <QObject>
#include <QString>

struct NetworkAddressEntry {
    QString address;
    QString broadcast; // "" when the address has none
};

struct NetworkInterfaceEntry {
    QString name;
    bool active = false;
    QList<NetworkAddressEntry> addresses;
};

// The device's network interfaces and a notice on every network change. Change notices come from
// the platform's network-information backend where one exists; without one there are none.
class NetworkInterfaces : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the service cannot be used at all.
    virtual bool setUp();
    // In the order in which the platform lists them.
    virtual QList<NetworkInterfaceEntry> interfaces() const;

Q_SIGNALS:
    void networkChanged();
};
