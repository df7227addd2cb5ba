#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Asks for the user status every 10 s, but only while no order sequence is in flight, so the poll
// never slips an answer into a sequence.
class StatusPollTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 10000;
    // Tests of the whole link make the timers fast before the connection creates them.
    static inline int defaultIntervalMs = kIntervalMs;

    explicit StatusPollTimer(std::function<bool()> idle, QObject *parent = nullptr);

    void start() { _timer.start(); }
    void stop() { _timer.stop(); }
    bool isRunning() const { return _timer.isActive(); }
    void setInterval(int ms) { _timer.setInterval(ms); }

Q_SIGNALS:
    void pollDue();

private:
    void batteryCheckTimer();

    std::function<bool()> _idle;
    QTimer _timer; // a child, so that a test of the whole link can count its ticks
};
