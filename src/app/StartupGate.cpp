/*
 * Records each slot and lets _passed block a second true result.
 */
#include "app/StartupGate.h"

#include <algorithm>

bool StartupGate::open(Slot slot)
{
    _slots[slot] = true;
    if (_passed || !std::all_of(_slots.begin(), _slots.end(), [](bool set) { return set; }))
        return false;
    _passed = true;
    return true;
}
