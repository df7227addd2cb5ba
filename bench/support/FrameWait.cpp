/*
 * Counts the window's scene synchronisations and notes at each swap how far the count had come, so
 * that nextFrame() can tell a new frame from one already under way.
 */
#include "FrameWait.h"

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

FrameWait::FrameWait(QQuickWindow *window) : _window(window)
{
    // A frame shows a change only when its scene was synchronised after the change.
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window, [this] { ++_syncs; }, Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [this] {
            _swappedSync = _syncs.load();
            // This lambda may run on the render thread; the empty queued call wakes the GUI thread
            // from its sleep in waitFor().
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

void FrameWait::nextFrame()
{
    const int syncs = _syncs;
    if (_window)
        _window->update();
    // With 7 synchronisations counted at the call, a swap that notes 7 is too old; it takes 8.
    waitFor([this, syncs] { return _swappedSync > syncs; });
}
