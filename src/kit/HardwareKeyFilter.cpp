#include "kit/HardwareKeyFilter.h"

#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

HardwareKeyFilter::HardwareKeyFilter(QQuickWindow *window, ScreenNavigator *navigator)
    : _window(window), _navigator(navigator)
{
    window->installEventFilter(this);
}

HardwareKeyFilter::~HardwareKeyFilter()
{
    if (_window)
        _window->removeEventFilter(this);
}

HardwareKeyFilter::Key HardwareKeyFilter::keyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Back:
    case Qt::Key_Escape:
        return Key::Back;
    case Qt::Key_Menu:
    case Qt::Key_F1:
        return Key::Menu;
    default:
        return Key::None;
    }
}

bool HardwareKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const Key key = keyOf(keyEvent->key());
    if (key == Key::None)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        if (_swallowRelease != keyEvent->key())
            return false;
        if (!keyEvent->isAutoRepeat())
            _swallowRelease = 0;
        return true;
    }
    if (keyEvent->isAutoRepeat())
        return _swallowRelease == keyEvent->key();
    if (focusOutsideTheApp())
        return false;
    Screen *screen = _navigator->activeScreen();
    if (!screen)
        return false;
    const bool taken = key == Key::Back ? screen->handleBackButton() : screen->handleMenuButton();
    if (taken)
        _swallowRelease = keyEvent->key();
    return taken;
}

bool HardwareKeyFilter::focusOutsideTheApp() const
{
    // A layer above the app's own tree (the desktop's alerts) that holds the focus takes the keys itself,
    // as a system alert on a phone would.
    const QQuickItem *focus = _window ? _window->activeFocusItem() : nullptr;
    if (!focus || focus == _window->contentItem())
        return false;
    const QQuickItem *root = _navigator->parentItem() ? _navigator->parentItem() : _navigator;
    for (const QQuickItem *item = focus; item; item = item->parentItem()) {
        if (item == root)
            return false;
    }
    return true;
}
