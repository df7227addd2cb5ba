#pragma once

#include "bubble/BubbleTouch.h"

#include <QPointF>
#include <QQuickItem>

#include <functional>

class BubbleScene;

// The bubble view's touches: an input area over the 3D view, under the whole 2D UI, so that it gets only
// the presses that nothing above it takes (a dialog, an alert, the header, a drawer) and none on a toast.
// While it listens, a touch turns the camera, and each release is offered as a tap; the rules of the touch
// area are BubbleTouch's. Positions are window pixels.
class BubblePointer : public QQuickItem
{
    Q_OBJECT
public:
    explicit BubblePointer(QQuickItem *parent = nullptr);

    void setScene(BubbleScene *scene) { _scene = scene; }
    // Each release, before the tap test.
    void setTapHandler(std::function<void(QPointF)> handler) { _tapped = std::move(handler); }
    // From the build to the hide; the status bar's height is read at each build.
    void listenForTouches(bool listen, double slideDownHeight = 0);
    // The drag step of each frame: the camera follows the held pointer.
    void onEnterFrame();
    bool tapCounts(QPointF pointer, bool btnLock) const { return _touch.tapCounts(pointer, btnLock); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;

private:
    // Listening, and no toast over the point: what lies over the view takes its own presses.
    bool takesPressAt(QPointF pointer) const;
    void onMouseDown(QPointF pointer);
    void onMove(QPointF pointer);
    void onMouseUp(QPointF pointer);
    BubbleTouch::Surroundings touchSurroundings() const;

    BubbleScene *_scene = nullptr;
    std::function<void(QPointF)> _tapped;
    BubbleTouch _touch;
    QPointF _pointer;
    double slideDownHeight = 0;
    bool _listening = false;
};
