#pragma once

#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"
#include "support/LocaleFixture.h"

#include <QQuickItem>

#include <memory>

class SlideMenu;

// A 2D stage without a window: a navigator over plain screens under the declared screen ids, and a lock
// screen, as the root view puts them together for the drawers.
struct DrawerStage {
    static constexpr double WIDTH = 1000;
    static constexpr double HEIGHT = 1600;

    // A stage of `size` at layout factor `scale`; the left drawer is as wide as on a phone, or half the
    // stage on a tablet.
    explicit DrawerStage(QSizeF size = {WIDTH, HEIGHT}, double scale = 1, bool tablet = false);
    ~DrawerStage();

    // A stage over a reset registry that holds the en_US texts, as the screens under test need it.
    static std::unique_ptr<DrawerStage> withEnglishTexts();

    // Shows the screen and waits until its slide has ended.
    bool showAndSettle(const QString &id);
    // The main drawer from the west edge, built as the root view builds it.
    SlideMenu *addMainDrawer();
    // Declares `id` as a screen of class T that gets `drawer` as its left drawer.
    template <class T> void addScreenWithDrawer(const QString &id, QObject *drawer)
    {
        navigator->addScreen(id, ScreenNavigatorItem::of<T>({{"optionsData", QVariant::fromValue(drawer)}}));
    }

    std::unique_ptr<LocaleFixture> texts; // outlives the screens, which read it until they go
    QSizeF size;
    std::unique_ptr<QQuickItem> root;
    ScreenNavigator *navigator;
    QQuickItem *lockScreen;
};
