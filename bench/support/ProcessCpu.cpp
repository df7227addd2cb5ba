/*
 * Reads the process's CPU clock: 2 s and 500000 ns give 2000.5.
 */
#include "ProcessCpu.h"

#include <time.h>

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
