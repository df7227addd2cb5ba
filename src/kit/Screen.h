#pragma once

#include <QQuickItem>

#include <functional>

class ScreenNavigator;

// A screen of the navigator. The navigator creates it anew on every show, sets its properties, adds it
// and calls initialize(); around its slides it emits transitionStart/transitionComplete (see
// ScreenNavigator); after the slide-out it calls dispose() and deletes it.
// The hardware Back and Menu keys reach the active screen through the window's key filter: a screen with
// a handler for a key takes it and the platform's own action is suppressed; without one the key goes on.
class Screen : public QQuickItem
{
    Q_OBJECT
public:
    explicit Screen(QQuickItem *parent = nullptr);
    ~Screen() override;

    ScreenNavigator *owner() const { return _owner; }
    QString screenID() const { return _screenID; }

    void setBackButtonHandler(std::function<void()> handler) { _backHandler = std::move(handler); }
    void setMenuButtonHandler(std::function<void()> handler) { _menuHandler = std::move(handler); }
    // False when the screen has no handler for the key.
    bool handleBackButton();
    bool handleMenuButton();

    // Builds the screen; the navigator calls it once, after the properties are set and the screen is added.
    virtual void initialize() {}
    // Releases what the screen holds (bus listeners, containers); the navigator deletes it afterwards.
    virtual void dispose() {}

private:
    friend class ScreenNavigator;
    ScreenNavigator *_owner = nullptr;
    QString _screenID;
    std::function<void()> _backHandler;
    std::function<void()> _menuHandler;
};
