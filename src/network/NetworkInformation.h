#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class GlobalEvent;
class NetworkInterfaces;
class PortMonitor;
class SocketConnection;
class WIFIObj;

// Watches the network interfaces, finds the scanner and owns the command connection.
class NetworkInformation : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCheckDelayMs = 3000;

    explicit NetworkInformation(QObject *parent = nullptr);
    // Takes `interfaces` over; tests give their own interfaces and a shorter check delay.
    NetworkInformation(NetworkInterfaces *interfaces, int checkDelayMs, QObject *parent = nullptr);
    ~NetworkInformation() override;

private:
    void networkInfo_changeHandler();
    void backfromBackground(GlobalEvent &event);
    void update();
    void socketStatusChange();

    void probe(const QString &server);
    void dropMonitor();
    void dropConnection();

    NetworkInterfaces *_interfaces;
    WIFIObj *_wifi;
    int _updateEventCount = 0;
    // One pending check at a time: notices that come while one waits do not start a second chain.
    QTimer _updateTimer;
    QPointer<PortMonitor> _monitor;
    QPointer<SocketConnection> _connection;
};
