/*
 * Waits on a precise single-shot timer set past the interval: 1000 ms gives 1000 + 100 + 20 = 1120
 * ms.
 */
#include "support/TimerWindow.h"

#include <QSignalSpy>
#include <QTimer>

bool waitPastInterval(int intervalMs)
{
    QTimer window;
    window.setSingleShot(true);
    window.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&window, &QTimer::timeout);
    // Coarse timers may fire up to 5 % late.
    window.start(intervalMs + intervalMs / 10 + 20);
    // The extra minute is only an upper limit for a heavily loaded machine.
    return fired.wait(window.interval() + 60000);
}
