/*
 * Turns orientation words into angles and remembers the last known word, which decides the sign of
 * a half turn.
 */
#include "screens/FlatviewRotation.h"

std::optional<double> FlatviewRotation::targetAngle(const QString &word, const QString &oldRotation)
{
    if (word == QLatin1String("default"))
        return 0.0;
    if (word == QLatin1String("rotatedRight"))
        return -90.0;
    if (word == QLatin1String("rotatedLeft"))
        return 90.0;
    if (word == QLatin1String("upsideDown")) {
        if (oldRotation == QLatin1String("default") || oldRotation == QLatin1String("rotatedLeft"))
            return 180.0;
        // The picture stands at -90 here: -180 is 90 degrees away, 180 would be 270.
        if (oldRotation == QLatin1String("rotatedRight"))
            return -180.0;
    }
    return std::nullopt;
}

std::optional<double> FlatviewRotation::report(const QString &word)
{
    // Returning before the word is stored keeps the direction: "rotatedRight", "unknown",
    // "upsideDown" still ends at -180.
    if (word == QLatin1String("unknown"))
        return std::nullopt;
    const auto angle = targetAngle(word, _oldRotation);
    _oldRotation = word;
    return angle;
}
