#pragma once

#include <QPointer>
#include <QQuickWindow>

#include <atomic>
#include <functional>

// Waiting in a benchmark without spinning: a spinning wait would count as the app's CPU time. Whatever
// the condition waits for wakes the GUI thread with an event, and a timer bounds each sleep.
bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000);

// Frames of a window: waits until a frame synchronised after now is on screen.
class FrameWait
{
public:
    explicit FrameWait(QQuickWindow *window);

    void nextFrame();

private:
    QPointer<QQuickWindow> _window;
    std::atomic<int> _syncs{0};
    std::atomic<int> _swappedSync{0};
};
