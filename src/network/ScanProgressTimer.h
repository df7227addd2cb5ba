#pragma once

#include "config/ScannerRecords.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Follows a running scan every second: estimates its progress from the expected scan time, reports it
// with the elapsed time, and asks for the scanner's own progress report every third tick. The tick
// count survives a stop, so a paused scan continues where it stopped.
class ScanProgressTimer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1000;
    // Tests of the whole link make the timers fast before the connection creates them.
    static inline int defaultIntervalMs = kIntervalMs;

    struct Tick {
        int progress = 0;
        QString time;
        bool reportDue = false; // write "prg" now
    };

    explicit ScanProgressTimer(QObject *parent = nullptr);

    void start();
    void stop();
    void resetCount() { _count = 0; }
    bool isRunning() const { return _timer.isActive(); }
    int count() const { return _count; }
    void setInterval(int ms) { _timer.setInterval(ms); }

    // A scan line was written: the new expected time (plus its margin), the timer stopped and reset.
    void prepareScan(int scanTimeInSec);
    // The scanner accepted a scan.
    void resetProgress() { _progress = 0; }
    int progress() const { return _progress; }
    int addTime() const { return _addTime; }

    // One tick of the timer, with the scanner's last progress report.
    Tick tick(const PrgRecord &prg);

    // "mm:ss" below an hour, "h:mm:ss" from an hour on.
    static QString secToMin(int seconds);

Q_SIGNALS:
    void ticked(const ScanProgressTimer::Tick &tick);

private:
    void scanStatusTimer();

    QTimer _timer;
    int _count = 0;
    int _scanTimeInSec = 0;
    int _addTime = 20;
    int _progress = 0;
    int _currentTime = 0;
};
