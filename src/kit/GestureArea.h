#pragma once

#include <QHash>
#include <QPointF>
#include <QQuickItem>

// Pinch and pan on the item it fills (its parent), both at once:
// - pinch: exactly two touches; reports 1 when the second touch lands, then at each move the ratio of the
//   touches' distance to their distance at the previous report, with their midpoint in the parent's
//   local coordinates; it ends when a touch ends or a third one lands;
// - pan: from the first move of the first touch, at each move how far that touch went since the previous
//   report, in window coordinates.
// A desktop mouse plays them: a drag pans, a Ctrl-drag pinches about the press point, the wheel pinches
// about the pointer.
class GestureArea : public QQuickItem
{
    Q_OBJECT
public:
    // Fills `target` and follows its size; `target` owns it.
    static GestureArea *attach(QQuickItem *target);

    // Distance apart of two touches closer than this counts as this, so a ratio never divides by 0.
    static constexpr double kMinPinchDistance = 1.0;

Q_SIGNALS:
    void pinched(double ratio, QPointF centre);
    // `began` is true for the first report of a pan.
    void panned(QPointF movement, bool began);

protected:
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    explicit GestureArea(QQuickItem *target);
    void reportPan(QPointF scenePosition);
    void reportPinch();
    void reset();

    QHash<int, QPointF> _touches; // touch id -> window position at the last report
    int _firstId = -1;
    bool _panning = false;
    bool _pinching = false;
    double _pinchDistance = 0;
    QPointF _lastPan;
    QPointF _mousePress; // local, for the Ctrl-drag pinch
    QPointF _mouseLast;  // window
};
