#include "kit/Screen.h"

Screen::Screen(QQuickItem *parent) : QQuickItem(parent) {}

bool Screen::handleBackButton()
{
    if (!_backHandler)
        return false;
    _backHandler();
    return true;
}

bool Screen::handleMenuButton()
{
    if (!_menuHandler)
        return false;
    _menuHandler();
    return true;
}
