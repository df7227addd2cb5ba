#pragma once

#include "ScannerSimulator.h"
#include "network/SocketConnection.h"
#include "network/WIFIObj.h"

#include <QStringList>

#include <memory>

struct ScannerData;

// A simulator on loopback and a command connection to it, for the tests of the link as a whole.
class LinkFixture
{
public:
    explicit LinkFixture(const SimulatorOptions &options = SimulatorOptions());
    ~LinkFixture();

    bool started() const { return _started; }
    ScannerSimulator &sim() { return *_sim; }
    ScannerData &data();
    SocketConnection &link() { return *_link; }
    QStringList lines() const { return _sim->record()->commandLines(); }

    // Makes the connection; it plays its connect sequence at once.
    void connectLink();
    void dropLink() { _link.reset(); }

private:
    std::unique_ptr<ScannerSimulator> _sim;
    std::unique_ptr<WIFIObj> _wifi;
    std::unique_ptr<SocketConnection> _link;
    bool _started = false;
};
