/*
 * Resets the registry, starts a simulator and stores its address and ports where the connection
 * looks for them. The connection itself is made only by connectLink(), so a test can check
 * started() and adjust the data first.
 */
#include "support/LinkFixture.h"

#include "config/DynamicConfig.h"
#include "platform/AppSettings.h"

LinkFixture::LinkFixture(const SimulatorOptions &options)
{
    DynamicConfig *config = DynamicConfig::instance();
    // The reset comes before the values set below, which it would otherwise wipe.
    config->resetForTests();
    _sim = std::make_unique<ScannerSimulator>(options);
    _started = _sim->start();
    AppSettings::current().ftpPort = _sim->ftpPort();
    _wifi = std::make_unique<WIFIObj>();
    _wifi->server = QStringLiteral("127.0.0.1");
    config->setValue(QStringLiteral("wifiConnector"), QVariant::fromValue<QObject *>(_wifi.get()));
    config->setValue(QStringLiteral("serverPort"), _sim->commandPort());
}

LinkFixture::~LinkFixture()
{
    // The link goes while its server still exists.
    _link.reset();
    _sim.reset();
}

ScannerData &LinkFixture::data()
{
    return DynamicConfig::instance()->scannerData();
}

void LinkFixture::connectLink()
{
    // On a repeated call the new connection is constructed before the assignment destroys the old
    // one.
    _link = std::make_unique<SocketConnection>();
    _link->init();
}
