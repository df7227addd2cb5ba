#include "bubble/BubblePointer.h"

#include "bubble/BubbleScene.h"
#include "config/DynamicConfig.h"
#include "kit/Drawer.h"
#include "platform/NativeDialogs.h"

#include <QQuickWindow>

namespace
{
DynamicConfig *config()
{
    return DynamicConfig::instance();
}

double statusBarY()
{
    auto *statusBar = qobject_cast<QQuickItem *>(config()->object(QStringLiteral("slideDown")));
    return statusBar ? statusBar->y() : 0;
}
} // namespace

BubblePointer::BubblePointer(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    // Touches only: the keys belong to the app's root view.
    setActiveFocusOnTab(false);
}

void BubblePointer::listenForTouches(bool listen, double statusBarHeight)
{
    if (listen)
        slideDownHeight = statusBarHeight;
    _listening = listen;
    _touch.onMouseUp();
}

void BubblePointer::mousePressEvent(QMouseEvent *event)
{
    // Touches come as touch events; mouse events that a touch synthesized would count twice.
    if (!takesPressAt(event->scenePosition()) || event->source() != Qt::MouseEventNotSynthesized) {
        event->ignore();
        return;
    }
    onMouseDown(event->scenePosition());
}

void BubblePointer::mouseMoveEvent(QMouseEvent *event)
{
    onMove(event->scenePosition());
}

void BubblePointer::mouseReleaseEvent(QMouseEvent *event)
{
    onMouseUp(event->scenePosition());
}

void BubblePointer::mouseUngrabEvent()
{
    _touch.onMouseUp();
}

void BubblePointer::touchEvent(QTouchEvent *event)
{
    if (event->points().isEmpty() ||
        (event->type() == QEvent::TouchBegin && !takesPressAt(event->points().first().scenePosition()))) {
        event->ignore();
        return;
    }
    // The platform's primary pointer drives the view.
    const QPointF at = event->points().first().scenePosition();
    switch (event->type()) {
    case QEvent::TouchBegin:
        onMouseDown(at);
        break;
    case QEvent::TouchUpdate:
        onMove(at);
        break;
    case QEvent::TouchEnd:
        onMouseUp(at);
        break;
    default:
        _touch.onMouseUp();
        break;
    }
}

void BubblePointer::touchUngrabEvent()
{
    _touch.onMouseUp();
}

bool BubblePointer::takesPressAt(QPointF pointer) const
{
    const NativeDialogs *dialogs = NativeDialogs::instance();
    return _listening && !(dialogs && dialogs->toastCovers(pointer));
}

BubbleTouch::Surroundings BubblePointer::touchSurroundings() const
{
    BubbleTouch::Surroundings s;
    s.slideDownHeight = slideDownHeight;
    s.statusBarY = statusBarY();
    s.ios7Fix = config()->number(QStringLiteral("ios7Fix"));
    s.stageWidth = config()->number(QStringLiteral("StageWidth"));
    if (auto *toolDrawer = qobject_cast<Drawer *>(config()->object(QStringLiteral("slideRight")))) {
        s.toolDrawerOpen = toolDrawer->_open;
        s.toolDrawerWidth = toolDrawer->width();
    }
    if (auto *leftDrawer = qobject_cast<Drawer *>(config()->object(QStringLiteral("slideLeft"))))
        s.leftDrawerOpen = leftDrawer->_open;
    return s;
}

void BubblePointer::onMouseDown(QPointF pointer)
{
    _pointer = pointer;
    if (_scene)
        _touch.onMouseDown(pointer, {_scene->pan(), _scene->tilt()}, touchSurroundings());
}

void BubblePointer::onMove(QPointF pointer)
{
    _pointer = pointer;
    // The camera turns as the move arrives, before the frame's sync, so the frame that follows draws it;
    // turned from the frame tick, after the sync began, the change would ask for a second frame.
    onEnterFrame();
}

void BubblePointer::onMouseUp(QPointF pointer)
{
    _pointer = pointer;
    // The camera follows the finger up to its release, also when no frame came since its last move.
    onEnterFrame();
    _touch.onMouseUp();
    if (_listening && _tapped)
        _tapped(pointer);
}

void BubblePointer::onEnterFrame()
{
    if (!_scene)
        return;
    if (const auto angles = _touch.dragStep(_pointer, slideDownHeight, statusBarY()))
        _scene->setOrbit(angles->pan, angles->tilt);
}
