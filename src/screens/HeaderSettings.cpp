/*
 * Makes a section's title bar, sets its title, then freezes it.
 */
#include "screens/HeaderSettings.h"

#include "kit/LayerFreeze.h"

SectionTitleBar *createHeaderSettings(const QString &title)
{
    auto *bar = new SectionTitleBar;
    bar->setTitle(title);
    LayerFreeze::freeze(bar);
    return bar;
}
