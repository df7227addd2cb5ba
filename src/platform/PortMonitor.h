#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

// Probes whether a TCP port on a host accepts connections: one test connection per start, closed
// again at once, and exactly one report of its outcome, also when the host never answers.
class PortMonitor : public QObject
{
    Q_OBJECT
public:
    // A host that swallows the handshake still gets its one report.
    static constexpr int kTimeoutMs = 5000;

    PortMonitor(const QString &host, quint16 port, QObject *parent = nullptr);

    void start();
    bool available() const { return _available; }

Q_SIGNALS:
    // Once after each start; read available() for the outcome.
    void statusChanged();

private:
    void finish(bool available);

    QString _host;
    quint16 _port;
    QTcpSocket *_probe = nullptr;
    QTimer _timeout;
    bool _available = false;
};
