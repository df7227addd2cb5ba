#include "WindowFrames.h"

#include "EventWait.h"

#include <QCoreApplication>
#include <QQuickWindow>

WindowFrames::WindowFrames(QQuickWindow *window) : _window(window)
{
    // A frame shows a change only when its scene was synchronised after the change. The swap wakes
    // the GUI thread, which sleeps in waitFor().
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window, [this] { ++_syncs; }, Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [this] {
            _swappedSync = _syncs.load();
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

double WindowFrames::untilNextFrame(const QElapsedTimer &clock)
{
    const int syncs = _syncs;
    _window->update();
    waitFor([this, syncs] { return _swappedSync > syncs; });
    return double(clock.nsecsElapsed()) / 1e6;
}

void WindowFrames::untilQuiet(int quietMs)
{
    for (int swapped = _swappedSync; waitFor([&] { return _swappedSync != swapped; }, quietMs);)
        swapped = _swappedSync;
}
