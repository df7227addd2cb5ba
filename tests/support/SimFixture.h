#pragma once

#include "ScannerSimulator.h"

#include <memory>

// A started simulator with small pictures, so that each test starts in a moment.
inline std::unique_ptr<ScannerSimulator> startSimulator(SimulatorOptions options = {})
{
    if (options.previewSize == SimulatorOptions().previewSize)
        options.previewSize = QSize(256, 128);
    auto sim = std::make_unique<ScannerSimulator>(options);
    if (!sim->start())
        qWarning("simulator did not start: %s", qPrintable(sim->errorString()));
    return sim;
}
