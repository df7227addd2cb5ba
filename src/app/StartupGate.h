#pragma once

#include <array>

// The start-up gate: three conditions that arrive in any order; the set-up runs once, on the last.
class StartupGate
{
public:
    enum Slot { LanguageBundles = 0, NetworkModule = 1, GpuContext = 2 };

    // Sets the slot; true exactly once, for the call that sets the last of the three.
    bool open(Slot slot);
    bool isOpen(Slot slot) const { return _slots[slot]; }

private:
    std::array<bool, 3> _slots{false, false, false};
    bool _passed = false;
};
