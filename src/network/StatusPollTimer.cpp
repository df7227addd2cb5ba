/*
 * Each timer tick asks the idle callback; a refused tick is dropped, not postponed, until the next
 * interval.
 */
#include "network/StatusPollTimer.h"

StatusPollTimer::StatusPollTimer(std::function<bool()> idle, QObject *parent)
    : QObject(parent), _idle(std::move(idle)), _timer(this)
{
    _timer.setInterval(defaultIntervalMs);
    connect(&_timer, &QTimer::timeout, this, &StatusPollTimer::batteryCheckTimer);
}

void StatusPollTimer::batteryCheckTimer()
{
    if (_idle())
        Q_EMIT pollDue();
}
