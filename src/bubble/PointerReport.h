#pragma once

#include <QPointF>

class QEvent;

// The touch-down, move and release of the primary pointer, and where it is, in window pixels.
struct PointerReport {
    enum Kind { None, Down, Move, Up } kind = None;
    QPointF position;

    // None for every other event, and for mouse events that a touch synthesized.
    static PointerReport of(QEvent *event);
};
