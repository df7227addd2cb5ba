/*
 * Lists the network interfaces afresh from Qt on each request and passes two of Qt's network
 * notices on as one signal. The list and the notices are independent: interfaces() works without
 * setUp(), but no notice is connected until setUp() has run.
 */
#include "platform/NetworkInterfaces.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

bool NetworkInterfaces::setUp()
{
    // The interface list works without a backend; only the change notices need one.
    if (QNetworkInformation::loadDefaultBackend()) {
        QNetworkInformation *info = QNetworkInformation::instance();
        connect(info, &QNetworkInformation::reachabilityChanged, this, &NetworkInterfaces::networkChanged);
        connect(info, &QNetworkInformation::transportMediumChanged, this, &NetworkInterfaces::networkChanged);
    }
    return true;
}

QList<NetworkInterfaceEntry> NetworkInterfaces::interfaces() const
{
    QList<NetworkInterfaceEntry> result;
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : all) {
        NetworkInterfaceEntry entry;
        entry.name = iface.name();
        // testFlags wants both flags, so an interface that is up but not running counts as
        // inactive.
        entry.active = iface.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::IsRunning);
        const auto addresses = iface.addressEntries();
        for (const QNetworkAddressEntry &address : addresses) {
            const QHostAddress broadcast = address.broadcast();
            entry.addresses.append(
                {address.ip().toString(), broadcast.isNull() ? QString() : broadcast.toString()});
        }
        result.append(entry);
    }
    return result;
}
