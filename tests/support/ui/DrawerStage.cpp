#include "support/ui/DrawerStage.h"

#include "config/DynamicConfig.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "screens/ScreenCatalog.h"
#include "screens/SlideMenu.h"

#include <QtTest>

DrawerStage::DrawerStage() : root(new QQuickItem)
{
    auto *config = DynamicConfig::instance();
    config->setValue("scale", 1.0);
    config->setValue("StageWidth", WIDTH);
    config->setValue("StageHeight", HEIGHT);
    config->setValue("slideWidth", WIDTH * 4 / 5);
    root->setSize({WIDTH, HEIGHT});
    navigator = addChild(root.get(), new ScreenNavigator);
    navigator->setSize({WIDTH, HEIGHT});
    for (const QString &id : ScreenCatalog::ids())
        navigator->addScreen(id, {[] { return new Screen; }, {}});
    lockScreen = addChild(root.get(), new QQuickItem);
    lockScreen->setVisible(false);
    lockScreen->setOpacity(0.1);
}

DrawerStage::~DrawerStage() = default;

std::unique_ptr<DrawerStage> DrawerStage::withEnglishTexts()
{
    DynamicConfig::instance()->resetForTests();
    auto stage = std::make_unique<DrawerStage>();
    stage->texts = std::make_unique<LocaleFixture>();
    return stage;
}

bool DrawerStage::showAndSettle(const QString &id)
{
    navigator->showScreen(id);
    return QTest::qWaitFor(
        [this, id] { return navigator->activeScreenID() == id && !navigator->isTransitionActive(); },
        KitTime::ms(5));
}

SlideMenu *DrawerStage::addMainDrawer()
{
    auto *menu = addChild(root.get(), new SlideMenu(navigator, SlideMenu::WEST, true, navigator, lockScreen));
    menu->setSize({WIDTH * 4 / 5, HEIGHT});
    menu->ensureInitialized();
    return menu;
}
