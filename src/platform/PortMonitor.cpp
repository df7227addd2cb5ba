/*
 * Races a test connection against a one-shot timer; connecting, an error and the timeout all end
 * in finish().
 */
#include "platform/PortMonitor.h"

#include <QTcpSocket>

PortMonitor::PortMonitor(const QString &host, quint16 port, QObject *parent)
    : QObject(parent), _host(host), _port(port)
{
    _timeout.setSingleShot(true);
    _timeout.setInterval(kTimeoutMs);
    connect(&_timeout, &QTimer::timeout, this, [this] { finish(false); });
}

void PortMonitor::start()
{
    if (_probe)
        return; // the probe under way reports for this start too
    _probe = new QTcpSocket(this);
    connect(_probe, &QTcpSocket::connected, this, [this] { finish(true); });
    connect(_probe, &QTcpSocket::errorOccurred, this, [this] { finish(false); });
    // Armed before connecting, so that finish() can stop it even if the connection fails at once.
    _timeout.start();
    _probe->connectToHost(_host, _port);
}

void PortMonitor::finish(bool available)
{
    _timeout.stop();
    // Keeps abort() from bringing a further notice into finish().
    disconnect(_probe, nullptr, this, nullptr);
    _probe->abort();
    // Still inside the probe's own notice.
    _probe->deleteLater();
    // Cleared before the signal, so a listener may call start() again.
    _probe = nullptr;
    _available = available;
    Q_EMIT statusChanged();
}
