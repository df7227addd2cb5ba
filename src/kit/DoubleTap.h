#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

#include <optional>

// A double tap on an item: two releases (touch or mouse) within the item, the second within 300 ms of
// the first and less than 80 px from it on each axis, in window coordinates. It watches the item's window
// ahead of the item tree, so touches that a child takes (a pinch on a picture) count as well.
class DoubleTap : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kIntervalMs = 300;
    static constexpr double kDistance = 80;

    // Watches releases over `area` (which owns the recogniser) once it is in a window.
    static DoubleTap *attach(QQuickItem *area);
    // Stops watching; nothing is reported after this.
    void detach();

    // One release at `windowPosition` at time `ms`; true when it completes a double tap.
    bool release(QPointF windowPosition, qint64 ms);

Q_SIGNALS:
    void doubleTapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DoubleTap(QQuickItem *area);
    void watch(QQuickWindow *window);
    void releaseNow(QPointF windowPosition);

    QPointer<QQuickItem> _area;
    QPointer<QQuickWindow> _window;
    QElapsedTimer _clock;
    std::optional<std::pair<QPointF, qint64>> _first;
};
