#include "bubble/BubblePointer.h"

#include "bubble/BubbleScene.h"
#include "bubble/PointerReport.h"
#include "config/DynamicConfig.h"
#include "kit/Drawer.h"

#include <QQuickItem>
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

BubblePointer::BubblePointer(QQuickWindow *window, QObject *parent) : QObject(parent), _window(window) {}

BubblePointer::~BubblePointer()
{
    if (_window)
        _window->removeEventFilter(this);
}

void BubblePointer::listenForTouches(bool listen, double statusBarHeight)
{
    if (listen)
        slideDownHeight = statusBarHeight;
    if (listen == _listening || !_window)
        return;
    _listening = listen;
    if (listen)
        _window->installEventFilter(this);
    else
        _window->removeEventFilter(this);
    _touch.onMouseUp();
}

bool BubblePointer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _window || !_scene)
        return QObject::eventFilter(watched, event);
    const PointerReport report = PointerReport::of(event);
    switch (report.kind) {
    case PointerReport::Down:
        onMouseDown(report.position);
        break;
    case PointerReport::Move:
        _pointer = report.position;
        // The frame step turns the camera; a frame must come while the finger moves.
        if (_touch.mouseDown)
            _window->update();
        break;
    case PointerReport::Up:
        onMouseUp(report.position);
        break;
    case PointerReport::None:
        break;
    }
    // The 2D UI gets every touch as well.
    return QObject::eventFilter(watched, event);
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
    _touch.onMouseDown(pointer, {_scene->pan(), _scene->tilt()}, touchSurroundings());
}

void BubblePointer::onMouseUp(QPointF pointer)
{
    _pointer = pointer;
    // The camera follows the finger up to its release, also when no frame came since its last move.
    onEnterFrame();
    _touch.onMouseUp();
    if (_tapped)
        _tapped(pointer);
}

void BubblePointer::onEnterFrame()
{
    if (!_scene)
        return;
    if (const auto angles = _touch.dragStep(_pointer, slideDownHeight, statusBarY()))
        _scene->setOrbit(angles->pan, angles->tilt);
}
