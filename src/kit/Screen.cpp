/*
 * Passes Back and Menu presses to optional handlers, reporting false for an empty one, and drops
 * the screen's looks on destruction.
 */
#include "kit/Screen.h"

#include "kit/LookLoader.h"

Screen::Screen(QQuickItem *parent) : QQuickItem(parent) {}

Screen::~Screen()
{
    LookLoader::dropLooks(this);
}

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
