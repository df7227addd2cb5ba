#pragma once

#include <functional>

// Runs the event loop, sleeping between events, until `condition` holds; false after `timeoutMs`.
// A spinning wait would count as the measured process's CPU time. A timer bounds each sleep, so a
// condition that no event announces is still seen.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000);
