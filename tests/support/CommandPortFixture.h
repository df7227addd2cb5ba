#pragma once

#include "ScannerSimulator.h"
#include "support/SimClient.h"

#include <memory>

// A started simulator with a raw client on its command port, for tests that talk to that port.
struct CommandPortFixture {
    // False when the simulator did not start or the client could not connect.
    bool startCommandPort();
    // The client goes first, while its server still runs.
    void stopCommandPort();

    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<CommandClient> client;
};
