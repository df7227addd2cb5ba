#include "screens/ScanSettingsProjectSection.h"

// The browse rows are not built yet: the section stays empty and saves nothing.
void ScanSettingsProjectSection::build(QQuickItem *) {}

void ScanSettingsProjectSection::fill(const ScannerData &) {}

void ScanSettingsProjectSection::save() {}
