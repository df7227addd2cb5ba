#pragma once

#include "kit/ScreenNavigator.h"

#include <QStringList>

// The navigator that records every id asked for through showScreen, repeats included.
class ScreenNavigatorWithHistory : public ScreenNavigator
{
    Q_OBJECT
public:
    ScreenNavigatorWithHistory() = default;

    Screen *showScreen(const QString &id) override;
    // With two or more ids: drops the last and shows the one before it, without recording it again.
    Screen *goBack();
    void clearHistory() { _history.clear(); }

    QStringList _history;
};
