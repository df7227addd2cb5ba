/*
 * Tests a condition between rounds of the event loop, first before any waiting, with a 20 ms timer
 * to end each sleep.
 */
#include "EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.start(20);
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}
