/*
 * Turns left-button presses, moves and releases into phase signals, with `_down` marking a touch
 * in progress; without a press, moves and releases stay silent.
 */
#include "kit/TouchQuad.h"

#include <QMouseEvent>

TouchQuad::TouchQuad(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void TouchQuad::mousePressEvent(QMouseEvent *event)
{
    _down = true;
    // Accepting the press keeps the grab, so the moves and the release arrive here too.
    event->accept();
    Q_EMIT touched(Phase::Began, event->scenePosition());
}

void TouchQuad::mouseMoveEvent(QMouseEvent *event)
{
    if (_down)
        Q_EMIT touched(Phase::Moved, event->scenePosition());
}

void TouchQuad::mouseReleaseEvent(QMouseEvent *event)
{
    if (!std::exchange(_down, false))
        return;
    Q_EMIT touched(Phase::Ended, event->scenePosition());
}

void TouchQuad::mouseUngrabEvent()
{
    _down = false;
}
