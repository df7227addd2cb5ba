/*
 * Reduces mouse and touch events to one down, move or up with a scene position, so that callers
 * need not tell the two apart. It keeps no state between events.
 */
#include "bubble/PointerReport.h"

#include <QMouseEvent>
#include <QTouchEvent>

PointerReport PointerReport::of(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Touches come as touch events too; their synthesized mouse events would count twice.
        if (mouse->source() != Qt::MouseEventNotSynthesized)
            return {};
        const auto kind = event->type() == QEvent::MouseButtonPress ? Down
                          : event->type() == QEvent::MouseMove      ? Move
                                                                    : Up;
        return {kind, mouse->scenePosition()};
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        // first() below needs at least one point.
        if (touch->points().isEmpty())
            return {};
        const auto kind = event->type() == QEvent::TouchBegin ? Down
                          : event->type() == QEvent::TouchEnd ? Up
                                                              : Move;
        // Only the first listed point counts. A second finger landing arrives as TouchUpdate and
        // is therefore a Move, not another Down.
        return {kind, touch->points().first().scenePosition()};
    }
    default:
        return {};
    }
}
