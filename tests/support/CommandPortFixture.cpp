/*
 * Brings up the simulator first and the client second, as the client needs the simulator's port; a
 * failed start leaves the client as it was.
 */
#include "support/CommandPortFixture.h"

#include "support/SimFixture.h"

bool CommandPortFixture::startCommandPort()
{
    sim = startSimulator();
    if (!sim->isRunning())
        return false;
    client = std::make_unique<CommandClient>();
    return client->connectTo(sim->commandPort());
}

void CommandPortFixture::stopCommandPort()
{
    client.reset();
    sim.reset();
}
