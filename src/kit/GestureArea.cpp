/*
 * Turns touches, mouse drags and the wheel into pan and pinch signals. touchEvent keeps a table of
 * the touches that are down, reports pans while it reads the points, and decides about the pinch
 * once the table is up to date. Pans and pinches are steps since the previous report, so a
 * receiver has to add up the movements and multiply the ratios.
 */
#include "kit/GestureArea.h"

#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace
{
// Ctrl-drag: 100 px down halves the scale, up doubles it.
constexpr double kDragPixelsPerHalving = 100;
// One wheel notch (120) scales by this much.
constexpr double kWheelNotchRatio = 1.1;
} // namespace

GestureArea *GestureArea::attach(QQuickItem *target)
{
    return new GestureArea(target);
}

GestureArea::GestureArea(QQuickItem *target) : QQuickItem(target)
{
    setAcceptTouchEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    // The connections below fire on later changes only, so the present size is copied here.
    setSize(target->size());
    connect(target, &QQuickItem::widthChanged, this, [this, target] { setWidth(target->width()); });
    connect(target, &QQuickItem::heightChanged, this, [this, target] { setHeight(target->height()); });
}

void GestureArea::touchEvent(QTouchEvent *event)
{
    event->accept();
    bool moved = false;
    bool countChanged = false;
    for (const QEventPoint &point : event->points()) {
        switch (point.state()) {
        case QEventPoint::Pressed:
            // Only a touch that lands with no other down can pan. If it lifts while a second
            // stays, panning waits until all touches are up.
            if (_touches.isEmpty())
                _firstId = point.id();
            _touches.insert(point.id(), point.scenePosition());
            countChanged = true;
            break;
        case QEventPoint::Updated:
            // This must come before the table is updated: a pan's first report measures from the
            // old position stored there, and would otherwise be 0.
            if (point.id() == _firstId)
                reportPan(point.scenePosition());
            if (_touches.value(point.id()) != point.scenePosition())
                moved = true;
            _touches.insert(point.id(), point.scenePosition());
            break;
        case QEventPoint::Released:
            _touches.remove(point.id());
            if (point.id() == _firstId) {
                _firstId = -1;
                _panning = false;
            }
            countChanged = true;
            break;
        default:
            break;
        }
    }
    // A change in the number of touches drops the old distance. Going from three fingers to two
    // thus starts again at 1 instead of making the scale jump.
    if (countChanged || _touches.size() != 2) {
        _pinching = false;
        if (_touches.size() == 2)
            reportPinch();
    } else if (moved) {
        reportPinch();
    }
}

// Once the grab is lost, the releases no longer arrive here; touches left in the table would be
// counted in the next gesture.
void GestureArea::touchUngrabEvent()
{
    reset();
}

void GestureArea::reset()
{
    _touches.clear();
    _firstId = -1;
    _panning = false;
    _pinching = false;
}

void GestureArea::reportPan(QPointF scenePosition)
{
    if (!_panning) {
        _panning = true;
        _lastPan = _touches.value(_firstId, scenePosition);
        Q_EMIT panned(scenePosition - _lastPan, true);
    } else {
        Q_EMIT panned(scenePosition - _lastPan, false);
    }
    _lastPan = scenePosition;
}

void GestureArea::reportPinch()
{
    // The hash gives no fixed order, but distance and midpoint are the same either way.
    const QList<QPointF> points = _touches.values();
    const double distance = qMax(kMinPinchDistance, QLineF(points[0], points[1]).length());
    const QPointF centre = mapFromScene((points[0] + points[1]) / 2);
    // Distances of 100, 150 and 75 report 1, 1.5 and 0.5, whose product 0.75 is 75 / 100.
    const double ratio = _pinching ? distance / _pinchDistance : 1.0;
    _pinching = true;
    _pinchDistance = distance;
    Q_EMIT pinched(ratio, centre);
}

void GestureArea::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    _mousePress = event->position();
    _mouseLast = event->scenePosition();
    _panning = false;
}

void GestureArea::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPointF movement = event->scenePosition() - _mouseLast;
    _mouseLast = event->scenePosition();
    if (event->modifiers() & Qt::ControlModifier) {
        // Powers make small steps add up: two moves of 50 px down give about 0.707 each, together
        // 0.5.
        Q_EMIT pinched(std::pow(0.5, movement.y() / kDragPixelsPerHalving), _mousePress);
        return;
    }
    Q_EMIT panned(movement, !std::exchange(_panning, true));
}

void GestureArea::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    _panning = false;
}

void GestureArea::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // An angle of 120 gives 1.1 and -120 gives 1 / 1.1, so a notch forward and one back cancel
    // out.
    Q_EMIT pinched(std::pow(kWheelNotchRatio, event->angleDelta().y() / 120.0), event->position());
}
