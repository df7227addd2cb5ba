#pragma once

#include <QtGlobal>

// What the benchmarks read about their own process on Linux.
namespace ProcessMemory
{
// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
qint64 statusKiB(const char *field);
// From now on the peak ("VmHWM:") starts again at the current size.
void resetPeak();
// Open file descriptors of this process; -1 when they cannot be counted.
int openFileDescriptors();
} // namespace ProcessMemory
