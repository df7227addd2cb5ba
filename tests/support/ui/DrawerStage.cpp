/*
 * Builds the item tree that drawers need and feeds the registry the layout values they read. The
 * registry is shared, so a later stage overwrites the values of an earlier one. Tests move between
 * screens with showAndSettle() and add the drawer under test on top.
 */
#include "support/ui/DrawerStage.h"

#include "config/DynamicConfig.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "screens/ScreenCatalog.h"
#include "screens/SlideMenu.h"

#include <QtTest>

DrawerStage::DrawerStage(QSizeF stageSize, double scale, bool tablet) : size(stageSize), root(new QQuickItem)
{
    auto *config = DynamicConfig::instance();
    config->setValue("scale", scale);
    config->setValue("StageWidth", size.width());
    config->setValue("StageHeight", size.height());
    // A stage 1000 wide gives a drawer of 800 on a phone and 500 on a tablet; addMainDrawer()
    // reads the value back.
    config->setValue("slideWidth", size.width() * (tablet ? 1.0 / 2 : 4.0 / 5));
    root->setSize(size);
    navigator = addChild(root.get(), new ScreenNavigator);
    navigator->setSize(size);
    // Each id gets a factory for a plain Screen, which addScreenWithDrawer() can declare anew with
    // a real class.
    for (const QString &id : ScreenCatalog::ids())
        navigator->addScreen(id, {[] { return new Screen; }, {}});
    // Added after the navigator, so it lies above the screens once it is shown.
    lockScreen = addChild(root.get(), new QQuickItem);
    lockScreen->setVisible(false);
    lockScreen->setOpacity(0.1);
}

DrawerStage::~DrawerStage() = default;

std::unique_ptr<DrawerStage> DrawerStage::withEnglishTexts()
{
    // The reset must precede the stage, whose constructor writes its layout values to the
    // registry.
    DynamicConfig::instance()->resetForTests();
    auto stage = std::make_unique<DrawerStage>();
    stage->texts = std::make_unique<LocaleFixture>();
    return stage;
}

bool DrawerStage::showAndSettle(const QString &id)
{
    navigator->showScreen(id);
    // The id alone is not enough, as the new screen can be the active one while its slide is still
    // running.
    return QTest::qWaitFor(
        [this, id] { return navigator->activeScreenID() == id && !navigator->isTransitionActive(); },
        KitTime::ms(5));
}

SlideMenu *DrawerStage::addMainDrawer()
{
    auto *menu = addChild(root.get(), new SlideMenu(navigator, SlideMenu::WEST, true, navigator, lockScreen));
    menu->setSize({DynamicConfig::instance()->number("slideWidth"), size.height()});
    // The size is set first, so that initialization finds the final width and height.
    menu->ensureInitialized();
    return menu;
}
