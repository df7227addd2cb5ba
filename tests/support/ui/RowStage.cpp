/*
 * Puts the shared config and theme singletons into a known state for a test and empties them again
 * afterwards.
 */
#include "support/ui/RowStage.h"

#include "config/DynamicConfig.h"
#include "kit/Theme.h"
#include "viewcontroller/NamedStyles.h"

namespace RowStage
{
void setUp(double stageWidth, double scale, double stageHeight)
{
    DynamicConfig *config = DynamicConfig::instance();
    config->resetForTests();
    config->setValue("StageWidth", stageWidth);
    config->setValue("StageHeight", stageHeight);
    config->setValue("scale", scale);
    // Cleared first, so that no style of an earlier set-up stays beside the new ones.
    Theme::instance()->clear();
    NamedStyles::registerAll(*Theme::instance());
}

void tearDown()
{
    Theme::instance()->clear();
    DynamicConfig::instance()->resetForTests();
}
} // namespace RowStage
