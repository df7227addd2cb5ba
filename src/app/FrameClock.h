#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickWindow;

// The frame loop's tick, once per display frame that the window draws. While nothing animates and no
// finger drags, the window draws nothing and the tick sleeps, so a rested app does not wake 60 times a
// second; the next change draws a frame and brings the tick with it. Polling never forces a frame.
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
