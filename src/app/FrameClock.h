#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickWindow;

// The frame loop's tick, once per display frame. While the window draws it comes with each of the
// window's frames; while nothing on screen changes the window draws nothing, and a timer at the
// display's refresh interval keeps the tick going, so that polling never forces a frame.
class FrameClock : public QObject
{
    Q_OBJECT
public:
    explicit FrameClock(QQuickWindow *window, QObject *parent = nullptr);

    void start();
    void stop();
    bool isRunning() const { return _running; }

Q_SIGNALS:
    void tick();

private:
    void windowFrame();

    QPointer<QQuickWindow> _window;
    QTimer _rest;
    bool _running = false;
};
