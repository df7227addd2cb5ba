/*
 * Turns seconds into rounded milliseconds through one shared factor: at 0.01, a 0.4 s delay
 * becomes 4 ms, and negative durations become 0.
 */
#include "kit/KitTime.h"

#include <QtMath>

namespace
{
double g_factor = 1.0;
}

double KitTime::factor()
{
    return g_factor;
}

void KitTime::setFactor(double factor)
{
    g_factor = factor > 0 ? factor : 1.0;
}

int KitTime::ms(double seconds)
{
    return qMax(0, qRound(seconds * 1000.0 * g_factor));
}

void KitTime::delayedCall(double seconds, const QObject *context, std::function<void()> call)
{
    QTimer::singleShot(ms(seconds), context, std::move(call));
}
