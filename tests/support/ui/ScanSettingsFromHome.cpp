/*
 * Walks from the home screen to the scan settings with one click, polling the active screen before
 * and after it. A wait that times out returns from this function alone, so the caller goes on
 * unless it checks for the failure.
 */
#include "support/ui/ScanSettingsFromHome.h"

#include "app/main.h"
#include "kit/Button.h"
#include "kit/LayerFreeze.h"
#include "screens/MainScreen.h"
#include "screens/ScanSettingsScreen.h"
#include "support/ui/AppUnderTest.h"

#include <QQuickWindow>
#include <QtTest>

void openScanSettingsFromHome(qv::main *app, QQuickItem *(ScanSettingsScreen::*section)() const)
{
    // Looked up anew at every poll: the cast gives null while another kind of screen is active.
    auto home = [app] { return qobject_cast<MainScreen *>(AppUnderTest::activeScreen(app)); };
    auto settings = [app] { return qobject_cast<ScanSettingsScreen *>(AppUnderTest::activeScreen(app)); };
    // The control bar slides in with each new home screen.
    QTRY_VERIFY_WITH_TIMEOUT(home() && home()->settingsButton()->isEnabled() &&
                                 home()->controlBar()->x() == 0 &&
                                 !LayerFreeze::isFrozen(home()->controlBar()),
                             115000);
    AppUnderTest::click(app->window(), home()->settingsButton());
    QTRY_VERIFY_WITH_TIMEOUT(settings() && settings()->isFilled(), 115000);
    QTRY_VERIFY_WITH_TIMEOUT(settings()->additionalSection()->opacity() == 1.0 &&
                                 !LayerFreeze::isFrozen((settings()->*section)()),
                             115000);
}
