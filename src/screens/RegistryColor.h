#pragma once

#include <QColor>
#include <QString>

// A colour kept in the registry as a number (activeColor, inActiveColor, ...).
QColor registryColor(const QString &slot);
