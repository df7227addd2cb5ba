/*
 * Filters the window's key events and offers Back and Menu to the active screen. A press asks the
 * screen, and a key it takes is remembered by its Qt code, which then decides about repeats and
 * the release. Before asking, the layer that holds the focus is compared with the navigator's own
 * layer. The navigator is a plain pointer, so it must outlive the filter's use.
 */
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
        // The Qt code is compared, not the Key, so a taken Escape does not swallow the release of
        // Back.
        if (_swallowRelease != keyEvent->key())
            return false;
        // A held key can send repeated releases as well; the memory has to last until the real
        // one.
        if (!keyEvent->isAutoRepeat())
            _swallowRelease = 0;
        return true;
    }
    // The screen is asked once per physical press. Repeats share the first press's fate, so
    // holding Back does not call the handler over and over.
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
    // A layer stacked above the app's own tree (the desktop's alerts) that holds the focus takes the keys
    // itself, as a system alert on a phone would. Anything below the app (the hidden 3D view) or inside it
    // leaves the keys to the app, whatever was clicked last.
    const QQuickItem *focus = _window ? _window->activeFocusItem() : nullptr;
    const QQuickItem *content = _window ? _window->contentItem() : nullptr;
    if (!focus || focus == content)
        return false;
    // Both loops climb to the ancestor directly under the content item, since only siblings there
    // can be compared by stacking.
    const QQuickItem *app = _navigator;
    while (app->parentItem() && app->parentItem() != content)
        app = app->parentItem();
    const QQuickItem *layer = focus;
    while (layer->parentItem() && layer->parentItem() != content)
        layer = layer->parentItem();
    // A climb can also end at an item with no parent, outside the content item's tree; no stacking
    // order exists then, and the app keeps the keys.
    if (layer == app || layer->parentItem() != content || app->parentItem() != content)
        return false;
    return stackedAbove(layer, app);
}

bool HardwareKeyFilter::stackedAbove(const QQuickItem *item, const QQuickItem *other)
{
    if (item->z() != other->z())
        return item->z() > other->z();
    // Both items must share a parent, which the caller has checked; otherwise the index of the
    // other one would be -1.
    const QList<QQuickItem *> siblings = item->parentItem()->childItems();
    return siblings.indexOf(const_cast<QQuickItem *>(item)) >
           siblings.indexOf(const_cast<QQuickItem *>(other));
}
