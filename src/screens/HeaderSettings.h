#pragma once

#include "screens/SectionTitleBar.h"

// A section's title band, frozen into one cached drawing as soon as it is made (a new title or an item
// added inside still shows at once).
SectionTitleBar *createHeaderSettings(const QString &title);
