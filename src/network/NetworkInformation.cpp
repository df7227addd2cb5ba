/*
 * Finds the scanner on the network and owns the command connection to it. A check reads the
 * interfaces, takes the configured host or derives one from the device address, and lets a
 * PortMonitor probe it; the monitor's reports then open or drop the SocketConnection. Checks are
 * triggered by the single-shot timer, by interface changes and by the return from the background,
 * and they start no probe while the shared scanner data says active.
 */
#include "network/NetworkInformation.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "network/ScannerAddress.h"
#include "network/ServerPort.h"
#include "network/SocketConnection.h"
#include "network/WIFIObj.h"
#include "platform/AppSettings.h"
#include "platform/NetworkInterfaces.h"
#include "platform/PortMonitor.h"

namespace
{
const QString kWifiName = QStringLiteral("WIFI");
const QString kWifiSlot = QStringLiteral("wifiConnector");
const QString kPortSlot = QStringLiteral("serverPort");
} // namespace

NetworkInformation::NetworkInformation(QObject *parent)
    : NetworkInformation(new NetworkInterfaces, kCheckDelayMs, parent)
{
}

NetworkInformation::NetworkInformation(NetworkInterfaces *interfaces, int checkDelayMs, QObject *parent)
    : QObject(parent), _interfaces(interfaces), _wifi(new WIFIObj(this))
{
    // Makes this object the owner, so the interfaces are deleted along with it.
    _interfaces->setParent(this);
    _updateTimer.setSingleShot(true);
    _updateTimer.setInterval(checkDelayMs);
    connect(&_updateTimer, &QTimer::timeout, this, &NetworkInformation::update);

    DynamicConfig *config = DynamicConfig::instance();
    // The probe and the connection both read the port from the registry.
    config->setValue(kPortSlot, AppSettings::current().commandPort);

    // When the set-up fails, neither interface changes nor the return from the background trigger
    // a check; the timer started below still does.
    if (_interfaces->setUp()) {
        connect(_interfaces, &NetworkInterfaces::networkChanged, this,
                &NetworkInformation::networkInfo_changeHandler);
        auto *bus = GlobalEventDispatcher::instance();
        bus->dispatchEvent(GlobalEvent::NETWORKDATA_COMPLETE);
        bus->addEventListener(GlobalEvent::APP_BACKGROUND_FALSE, this,
                              &NetworkInformation::backfromBackground);
    }
    // update() returns before probing while this is true, so it must be false for the first check
    // to look for the scanner.
    config->scannerData().active = false;
    _updateTimer.start();
}

NetworkInformation::~NetworkInformation()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
    dropMonitor();
    dropConnection();
    DynamicConfig *config = DynamicConfig::instance();
    // The registry holds a bare pointer to _wifi, a child that dies with this object, so the slot
    // is emptied. The comparison spares a record that something else has put there since.
    if (config->object(kWifiSlot) == _wifi)
        config->setValue(kWifiSlot, QVariantMap());
}

void NetworkInformation::networkInfo_changeHandler()
{
    update();
}

void NetworkInformation::backfromBackground(GlobalEvent &)
{
    update();
}

void NetworkInformation::update()
{
    ScannerData &data = DynamicConfig::instance()->scannerData();

    // Four checks without a probe in between (1, 2, 3, 4) report the connection as missing and
    // start the count again; with the 3000 ms timer alone that takes about 12 seconds. probe()
    // sets the count back to zero.
    if (++_updateEventCount > 3) {
        _updateEventCount = 0;
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_FALSE);
    }

    // Cleared first, so that an address from an earlier check does not survive when no active
    // interface has a broadcast address now.
    _wifi->address.clear();
    const auto interfaces = _interfaces->interfaces();
    for (const NetworkInterfaceEntry &iface : interfaces) {
        // The WIFI entry is recorded even when inactive, so that switching it off turns the active
        // flag false unless a later entry is active.
        if (iface.name == kWifiName || iface.active) {
            _wifi->name = iface.name;
            _wifi->active = iface.active;
        }
        if (!iface.active)
            continue;
        for (const NetworkAddressEntry &address : iface.addresses) {
            if (!address.broadcast.isEmpty()) {
                _wifi->address = address.address;
                _wifi->broadcast = address.broadcast;
            }
        }
    }

    if (data.active)
        return;
    if (_wifi->active) {
        const QString host = AppSettings::current().scannerHost;
        const QString server = host.isEmpty() ? ScannerAddress::fromDeviceAddress(_wifi->address) : host;
        if (!server.isEmpty()) {
            probe(server);
            return;
        }
    }
    // No usable interface yet (or no address to derive the scanner's from): look again later.
    data.active = false;
    _updateTimer.start();
}

void NetworkInformation::probe(const QString &server)
{
    _wifi->server = server;
    // The old monitor goes first, so that a report about the previous server cannot reach
    // socketStatusChange().
    dropMonitor();
    _monitor = new PortMonitor(server, serverPort(), this);
    connect(_monitor, &PortMonitor::statusChanged, this, &NetworkInformation::socketStatusChange);
    _monitor->start();
    DynamicConfig::instance()->setValue(kWifiSlot, QVariant::fromValue<QObject *>(_wifi));
    _updateEventCount = 0;
}

void NetworkInformation::socketStatusChange()
{
    if (!_monitor)
        return;
    if (_monitor->available()) {
        dropConnection();
        _connection = new SocketConnection(this);
        _connection->init();
        return;
    }
    DynamicConfig::instance()->scannerData().active = false;
    // A lost connection takes its monitor along, and the next probe makes a new one. Without a
    // connection the monitor stays, and may still report the port as available.
    if (_connection) {
        dropConnection();
        dropMonitor();
    }
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_FALSE);
}

void NetworkInformation::dropMonitor()
{
    if (!_monitor)
        return;
    // The monitor lives on until the event loop deletes it; disconnecting keeps its late reports
    // away from this object.
    disconnect(_monitor, nullptr, this, nullptr);
    // A report may be running right now.
    _monitor->deleteLater();
    _monitor = nullptr;
}

void NetworkInformation::dropConnection()
{
    if (!_connection)
        return;
    _connection->removeSocketConnection();
    _connection->deleteLater();
    _connection = nullptr;
}
