/*
 * Lets the frame build its header first, then writes the localized title into it.
 */
#include "screens/UnbuiltScreen.h"

#include "kit/ScreenHeader.h"
#include "locale/LocaleText.h"

UnbuiltScreen::UnbuiltScreen(QString titleKey) : _titleKey(std::move(titleKey)) {}

void UnbuiltScreen::initialize()
{
    ScreenFrame::initialize();
    header()->setTitle(localeText(_titleKey));
}
