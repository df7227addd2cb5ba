#pragma once

#include <QString>

class QQuickItem;

// The title band over each section of the settings forms: white, the stage's width and 90 high, a 4-px
// line in the active colour along its bottom edge and the title in "settings-label-Header". It is frozen
// into one cached drawing as soon as it is made.
QQuickItem *createHeaderSettings(const QString &title);
