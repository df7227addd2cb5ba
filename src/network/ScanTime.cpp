/*
 * Looks up the time listed for a resolution and quality pair, where the first match wins, and
 * returns it in whole seconds plus a fixed margin.
 */
#include "network/ScanTime.h"

#include <algorithm>
#include <cmath>

int ScanTime::expectedSeconds(const ResolutionsRecord &resolutions, const QString &resolutionId,
                              const QString &quality)
{
    constexpr int margin = 20;
    for (const ResolutionEntry &entry : resolutions.resolution) {
        if (entry.id == resolutionId && entry.quality == quality) {
            // A scanner's odd number must not overflow the count.
            const double seconds = entry.time.toDouble();
            const double bounded = std::isfinite(seconds) ? std::clamp(seconds, -1e9, 1e9) : 0.0;
            return static_cast<int>(std::trunc(bounded)) + margin;
        }
    }
    // Without a match the result is 19, one less than for a listed time of zero.
    return -1 + margin;
}
