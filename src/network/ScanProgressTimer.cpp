/*
 * Drives the progress display of a scan from a repeating timer. Each timeout passes the scanner's
 * last reported step to tick(), which counts up, estimates the share done and returns the values
 * that are then emitted. The elapsed time is simply the tick count, so it is in seconds only at a
 * one-second interval.
 */
#include "network/ScanProgressTimer.h"

#include "config/DynamicConfig.h"
#include "config/ScannerNumber.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
QString twoFigures(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

ScanProgressTimer::ScanProgressTimer(QObject *parent) : QObject(parent)
{
    _timer.setInterval(defaultIntervalMs);
    connect(&_timer, &QTimer::timeout, this, &ScanProgressTimer::scanStatusTimer);
}

void ScanProgressTimer::start()
{
    // A running timer keeps its phase: a start while it runs must not delay the next tick.
    if (!_timer.isActive())
        _timer.start();
}

void ScanProgressTimer::stop()
{
    _timer.stop();
}

// `_progress` is left alone; resetProgress() clears it separately.
void ScanProgressTimer::prepareScan(int scanTimeInSec)
{
    _scanTimeInSec = scanTimeInSec;
    _addTime = 40;
    stop();
    resetCount();
}

ScanProgressTimer::Tick ScanProgressTimer::tick(const PrgRecord &prg)
{
    ++_count;
    if (const std::optional<double> step = scannerNumber(prg.step)) {
        // A step of 55.9 still counts as 55. Steps matching neither case keep the current margin.
        if (std::trunc(*step) == 55)
            _addTime = 22;
        else if (*step > 60)
            _addTime = 19;
    }
    // A total of zero seconds or less has no share to give; the last value stays.
    const qint64 total = qint64(_scanTimeInSec) + _addTime;
    // With 160 seconds plus a margin of 40, tick 50 gives 25. Once 99 is reached the value
    // freezes.
    if (_progress < 99 && total > 0) {
        const double share = std::floor(100.0 / double(total) * _count + 0.5);
        _progress = int(std::min(share, 1e9));
    }

    Tick tick{_progress, secToMin(_count), false};
    if (++_currentTime == 3) {
        _currentTime = 0;
        tick.reportDue = true;
    }
    return tick;
}

void ScanProgressTimer::scanStatusTimer()
{
    const Tick t = tick(DynamicConfig::instance()->scannerData().prg);
    Q_EMIT ticked(t);
}

// 3599 gives "59:59", 3725 gives "1:02:05", and negative input "00:00".
QString ScanProgressTimer::secToMin(int seconds)
{
    const int s = std::max(seconds, 0);
    if (s < 3600)
        return twoFigures(s / 60) + QLatin1Char(':') + twoFigures(s % 60);
    return QString::number(s / 3600) + QLatin1Char(':') + twoFigures(s % 3600 / 60) + QLatin1Char(':') +
           twoFigures(s % 60);
}
