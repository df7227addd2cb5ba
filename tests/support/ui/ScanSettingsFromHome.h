#pragma once

class QQuickItem;
class ScanSettingsScreen;
namespace qv
{
class main;
}

// Opens the scan settings with the home screen's settings button and waits until the screen is filled
// and `section` has thawed: frozen sections take no touches, and they thaw when they have faded in.
// The section getter names the part the test touches first.
void openScanSettingsFromHome(qv::main *app, QQuickItem *(ScanSettingsScreen::*section)() const);
