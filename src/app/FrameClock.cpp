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
    _rest.setSingleShot(true);
    connect(&_rest, &QTimer::timeout, this, &FrameClock::tick);
}

void FrameClock::start()
{
    if (_running || !_window)
        return;
    _running = true;
    connect(_window, &QQuickWindow::afterAnimating, this, &FrameClock::windowFrame, Qt::UniqueConnection);
    // The first tick does not wait for a change on screen: a display frame after the start it comes
    // whether the window draws or not.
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
    _rest.stop();
    Q_EMIT tick();
}
