/*
 * Layers a history list over the base navigator, whose showScreen does the showing in both
 * directions.
 */
#include "viewcontroller/ScreenNavigatorWithHistory.h"

Screen *ScreenNavigatorWithHistory::showScreen(const QString &id)
{
    _history.append(id);
    return ScreenNavigator::showScreen(id);
}

Screen *ScreenNavigatorWithHistory::goBack()
{
    if (_history.size() < 2)
        return nullptr;
    _history.removeLast();
    // The override would append the id again.
    return ScreenNavigator::showScreen(_history.last());
}
