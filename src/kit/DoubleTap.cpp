/*
 * Recognises double taps by filtering the events of the window that holds the area. eventFilter
 * picks out releases, releaseNow drops those outside a visible area, and release compares the rest
 * with the remembered first one. The filter returns false throughout, so events still reach their
 * usual receivers.
 */
#include "kit/DoubleTap.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

DoubleTap *DoubleTap::attach(QQuickItem *area)
{
    return new DoubleTap(area);
}

DoubleTap::DoubleTap(QQuickItem *area) : QObject(area), _area(area)
{
    _clock.start();
    // The area may have no window yet; nothing is installed then, and windowChanged brings the
    // window later.
    watch(area->window());
    connect(area, &QQuickItem::windowChanged, this, &DoubleTap::watch);
}

void DoubleTap::watch(QQuickWindow *window)
{
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (_window)
        _window->installEventFilter(this);
}

void DoubleTap::detach()
{
    // Without this, a later window change would install the filter again.
    if (_area)
        disconnect(_area, nullptr, this, nullptr);
    watch(nullptr);
    _area = nullptr;
    _first.reset();
}

bool DoubleTap::release(QPointF windowPosition, qint64 ms)
{
    // Releases on one spot at 0, 400 and 600 ms: the second comes too late and becomes the new
    // first, and the third completes the double tap.
    if (_first && ms - _first->second <= kIntervalMs &&
        qAbs(windowPosition.x() - _first->first.x()) < kDistance &&
        qAbs(windowPosition.y() - _first->first.y()) < kDistance) {
        // Forgetting the pair makes a third quick tap start a new one instead of reporting twice.
        _first.reset();
        return true;
    }
    _first = std::make_pair(windowPosition, ms);
    return false;
}

void DoubleTap::releaseNow(QPointF windowPosition)
{
    if (!_area || !_area->isVisible())
        return;
    if (!_area->contains(_area->mapFromScene(windowPosition)))
        return;
    if (release(windowPosition, _clock.elapsed()))
        Q_EMIT doubleTapped();
}

bool DoubleTap::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A touch reaches this filter as a touch event; a mouse event made from one must not count twice.
        if (mouse->device() && mouse->device()->type() == QInputDevice::DeviceType::TouchScreen)
            break;
        releaseNow(mouse->scenePosition());
        break;
    }
    // When one finger lifts while another stays down, Qt sends an update with a released point;
    // the end event comes with the last finger.
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        for (const QEventPoint &point : static_cast<QTouchEvent *>(event)->points()) {
            if (point.state() == QEventPoint::Released)
                releaseNow(point.scenePosition());
        }
        break;
    }
    default:
        break;
    }
    return false;
}
