/*
 * Swaps screens one at a time, with a slide between them. showScreen() builds the new screen and
 * makes it active at once, slide() moves the pair, and completeTransition() disposes the old
 * screen and starts a kept request. _transitionActive is set along that whole path, so a request
 * arriving meanwhile waits in _pendingID.
 */
#include "kit/ScreenNavigator.h"

#include "kit/HardwareKeyFilter.h"
#include "kit/KitTime.h"
#include "kit/Screen.h"
#include "kit/Tween.h"

#include <QDebug>
#include <QQuickWindow>

ScreenNavigator::ScreenNavigator(QQuickItem *parent) : QQuickItem(parent)
{
    setClip(false);
}

ScreenNavigator::~ScreenNavigator()
{
    delete _keyFilter;
}

void ScreenNavigator::addScreen(const QString &id, ScreenNavigatorItem item)
{
    // Registering an id again replaces its entry.
    _items.emplace(id, std::move(item));
}

Screen *ScreenNavigator::showScreen(const QString &id)
{
    // During a slide _activeID already names the incoming screen, so asking for it again returns
    // that screen.
    if (id == _activeID)
        return _active;
    auto it = _items.constFind(id);
    if (it == _items.constEnd() || !it->factory) {
        qWarning() << "ScreenNavigator: no screen registered as" << id;
        return nullptr;
    }
    if (_transitionActive) {
        _pendingID = id;
        return nullptr;
    }

    Screen *screen = it->factory();
    if (!screen)
        return nullptr;
    for (auto p = it->properties.cbegin(); p != it->properties.cend(); ++p)
        screen->setProperty(p.key().toUtf8().constData(), p.value());
    screen->_owner = this;
    screen->_screenID = id;
    screen->setParent(this);
    screen->setParentItem(this);
    screen->setSize(size());

    Screen *oldScreen = _active;
    // Needs the previous _activeID, so it runs before the assignment below; for the first screen
    // that id is empty.
    const auto direction = _transition.change(_activeID, id);
    _activeID = id;
    _active = screen;
    // Set before initialize() and transitionStart, so a showScreen() called from either is kept
    // instead of nested.
    _transitionActive = true;

    screen->initialize();
    Q_EMIT transitionStart();
    slide(oldScreen, screen, direction);
    return screen;
}

void ScreenNavigator::slide(Screen *oldScreen, Screen *newScreen, SlidingStackTransition::Direction direction)
{
    // The end is queued even without movement, so showScreen() returns the screen before
    // transitionComplete is emitted.
    if (direction == SlidingStackTransition::Direction::None || !oldScreen) {
        newScreen->setX(0);
        // The first screen has no slide, yet its life cycle still waits for the end notice.
        QMetaObject::invokeMethod(
            this, [this, oldScreen] { completeTransition(oldScreen); }, Qt::QueuedConnection);
        return;
    }
    const double w = width();
    // With width 800, FromRight moves the new screen from 800 to 0 and the old one to -800;
    // FromLeft mirrors this.
    const double sign = direction == SlidingStackTransition::Direction::FromRight ? 1.0 : -1.0;
    newScreen->setX(sign * w);
    Tween::Vars vars;
    vars.delay = _transition.delay;
    vars.easing = QEasingCurve(QEasingCurve::OutQuad);
    Tween::to(oldScreen, _transition.duration, {{QStringLiteral("x"), -sign * w}}, vars);
    QPointer<Screen> old = oldScreen;
    // Set after the old screen's tween was started, so one tween alone reports the end. The
    // QPointer turns null if the old screen is deleted during the slide.
    vars.onComplete = [this, old] { completeTransition(old); };
    Tween::to(newScreen, _transition.duration, {{QStringLiteral("x"), 0.0}}, vars);
}

void ScreenNavigator::completeTransition(Screen *oldScreen)
{
    if (oldScreen) {
        Tween::killTweensOf(oldScreen);
        // A disposed screen hears no more notices, even before it is deleted.
        disconnect(this, nullptr, oldScreen, nullptr);
        oldScreen->dispose();
        oldScreen->setParentItem(nullptr);
        oldScreen->deleteLater();
    }
    _transitionActive = false;
    Q_EMIT transitionComplete();
    if (!_pendingID.isEmpty()) {
        // Emptied before the call, since showScreen() may store the id again if a
        // transitionComplete listener has already begun another change.
        const QString next = std::exchange(_pendingID, QString());
        // Not the override: whoever asked for it has already recorded the request.
        ScreenNavigator::showScreen(next);
    }
}

void ScreenNavigator::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The filter belongs to one window, so a window change replaces it and leaving the scene
    // removes it.
    if (change == ItemSceneChange) {
        delete _keyFilter;
        _keyFilter = value.window ? new HardwareKeyFilter(value.window, this) : nullptr;
    }
}

void ScreenNavigator::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (_active)
        _active->setSize(newGeometry.size());
}
