#pragma once

#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"

#include <QQuickItem>

#include <memory>

class SlideMenu;

// A 2D stage without a window: a navigator over plain screens under the declared screen ids, and a lock
// screen, as the root view puts them together for the drawers.
struct DrawerStage {
    static constexpr double WIDTH = 1000;
    static constexpr double HEIGHT = 1600;

    DrawerStage();
    ~DrawerStage();

    // Shows the screen and waits until its slide has ended.
    bool showAndSettle(const QString &id);
    // The main drawer from the west edge, built as the root view builds it.
    SlideMenu *addMainDrawer();

    std::unique_ptr<QQuickItem> root;
    ScreenNavigator *navigator;
    QQuickItem *lockScreen;
};
