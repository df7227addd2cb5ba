/*
 * Emits one tick per drawn frame, or per timer interval while the window is idle. Each frame
 * restarts the timer, so it fires only after a full interval without one. The interval is read at
 * start(), so a later change of screen takes effect on the next start.
 */
#include "app/FrameClock.h"

#include <QQuickWindow>
#include <QScreen>

#include <cmath>

namespace
{
constexpr double kFallbackRefreshRate = 60.0;

int frameInterval(const QQuickWindow *window)
{
    const QScreen *screen = window->screen();
    const double rate = screen && screen->refreshRate() > 1.0 ? screen->refreshRate() : kFallbackRefreshRate;
    // 60 Hz gives 16.67, rounded to 17 ms; the minimum of 1 keeps extreme rates from yielding a
    // zero interval.
    return std::max(1, int(std::lround(1000.0 / rate)));
}
} // namespace

FrameClock::FrameClock(QQuickWindow *window, QObject *parent) : QObject(parent), _window(window)
{
    _rest.setTimerType(Qt::PreciseTimer);
    connect(&_rest, &QTimer::timeout, this, &FrameClock::tick);
}

void FrameClock::start()
{
    if (_running || !_window)
        return;
    _running = true;
    connect(_window, &QQuickWindow::afterAnimating, this, &FrameClock::windowFrame, Qt::UniqueConnection);
    _rest.start(frameInterval(_window));
}

void FrameClock::stop()
{
    _running = false;
    _rest.stop();
    if (_window)
        disconnect(_window, &QQuickWindow::afterAnimating, this, &FrameClock::windowFrame);
}

void FrameClock::windowFrame()
{
    // A drawn frame stands in for the timer's next tick, so the tick stays in step with the frames.
    _rest.start();
    Q_EMIT tick();
}
