#pragma once

// CPU time of the whole process so far, in milliseconds (every thread, the renderer's too).
double processCpuMs();
