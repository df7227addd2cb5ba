#pragma once

#include <QElapsedTimer>

#include <atomic>

class QQuickWindow;

// Waits for a window's next frame that shows what changed before the wait.
class WindowFrames
{
public:
    explicit WindowFrames(QQuickWindow *window);

    // Until a frame synchronised after now is on screen; the milliseconds since `clock` started.
    double untilNextFrame(const QElapsedTimer &clock);
    // Until the window has drawn nothing for `quietMs` (frames a view draws by itself once the scene
    // rests, as blended antialiasing does, end first).
    void untilQuiet(int quietMs = 200);
    QQuickWindow *window() const { return _window; }

private:
    QQuickWindow *_window;
    std::atomic<int> _syncs{0};
    std::atomic<int> _swappedSync{0};
};
