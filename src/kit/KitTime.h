#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Every delay, slide and tween of the UI runs on this clock. Tests speed it up so that a 0.4 s delay
// followed by a 0.7 s slide takes a few milliseconds; the app never changes the factor.
namespace KitTime
{
double factor();
void setFactor(double factor);

// Milliseconds of the scaled clock for a duration in seconds.
int ms(double seconds);

// A one-shot call on the scaled clock; it dies with `context`.
void delayedCall(double seconds, const QObject *context, std::function<void()> call);
} // namespace KitTime
