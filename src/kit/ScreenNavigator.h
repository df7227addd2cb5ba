#pragma once

#include "kit/Screen.h"
#include "kit/SlidingStackTransition.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

#include <functional>

class Screen;
class HardwareKeyFilter;

// How the navigator makes a screen: a factory for its class and the properties set on every new instance
// (QObject::setProperty, before initialize()).
struct ScreenNavigatorItem {
    std::function<Screen *()> factory;
    QVariantMap properties;

    template <class T> static ScreenNavigatorItem of(QVariantMap properties = {})
    {
        return {[] { return static_cast<Screen *>(new T); }, std::move(properties)};
    }
};

// Shows one registered screen at a time with the sliding stack transition.
//
// showScreen(id) of another screen: a new instance is made, its properties set, it is added and initialised,
// the active id becomes `id`, transitionStart is emitted; after the transition's delay both screens slide
// (the very first screen appears at once); then the old screen is disposed and transitionComplete is
// emitted. Both notices are emitted for the first screen too. Asking for the active id changes nothing.
// A request made while a transition runs is kept (the last one wins) and shown when it has ended.
// The navigator installs the window's Back/Menu key filter, which hands the keys to the active screen.
class ScreenNavigator : public QQuickItem
{
    Q_OBJECT
public:
    explicit ScreenNavigator(QQuickItem *parent = nullptr);
    ~ScreenNavigator() override;

    void addScreen(const QString &id, ScreenNavigatorItem item);

    // The screen shown for `id`: the active one when `id` is active, nullptr for an unknown id or a
    // request kept for after the running transition.
    virtual Screen *showScreen(const QString &id);

    QString activeScreenID() const { return _activeID; }
    Screen *activeScreen() const { return _active; }
    bool isTransitionActive() const { return _transitionActive; }

    SlidingStackTransition &transition() { return _transition; }

Q_SIGNALS:
    void transitionStart();
    void transitionComplete();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void slide(Screen *oldScreen, Screen *newScreen, SlidingStackTransition::Direction direction);
    void completeTransition(Screen *oldScreen);

    QHash<QString, ScreenNavigatorItem> _items;
    QString _activeID;
    QPointer<Screen> _active;
    QString _pendingID;
    bool _transitionActive = false;
    SlidingStackTransition _transition;
    HardwareKeyFilter *_keyFilter = nullptr;
};
