#pragma once

#include "bubble/BubbleTouch.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class BubbleScene;
class QQuickWindow;

// The bubble view's touches: the window's pointer events, while it listens, turn the camera, and each
// release is offered as a tap. The rules of the touch area are BubbleTouch's.
class BubblePointer : public QObject
{
    Q_OBJECT
public:
    BubblePointer(QQuickWindow *window, QObject *parent = nullptr);
    ~BubblePointer() override;

    void setScene(BubbleScene *scene) { _scene = scene; }
    // Each release, in window pixels, before the tap test.
    void setTapHandler(std::function<void(QPointF)> handler) { _tapped = std::move(handler); }
    // From the build to the hide; the status bar's height is read at each build.
    void listenForTouches(bool listen, double slideDownHeight = 0);
    // The drag step of each frame: the camera follows the held pointer.
    void onEnterFrame();
    bool tapCounts(QPointF pointer, bool btnLock) const { return _touch.tapCounts(pointer, btnLock); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onMouseDown(QPointF pointer);
    void onMouseUp(QPointF pointer);
    BubbleTouch::Surroundings touchSurroundings() const;

    QPointer<QQuickWindow> _window;
    BubbleScene *_scene = nullptr;
    std::function<void(QPointF)> _tapped;
    BubbleTouch _touch;
    QPointF _pointer;
    double slideDownHeight = 0;
    bool _listening = false;
};
