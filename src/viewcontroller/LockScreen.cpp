/*
 * Takes all mouse buttons and touches and accepts each press, so it does not pass on to items
 * beneath.
 */
#include "viewcontroller/LockScreen.h"

#include <QMouseEvent>
#include <QTouchEvent>

LockScreen::LockScreen() : KitControl(ControlKind::None)
{
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
}

void LockScreen::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void LockScreen::touchEvent(QTouchEvent *event)
{
    event->accept();
}
