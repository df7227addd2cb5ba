#pragma once

#include "kit/ControlStyle.h"

#include <QString>

#include <vector>

class Theme;

// The app's 32 named control styles, one table: name, kind and the function that makes the style from
// the registry's colours, `scale` and `StageWidth` at the moment it is applied.
namespace NamedStyles
{
struct Entry {
    QString name;
    ControlKind kind;
    ControlStyle (*make)();
};

const std::vector<Entry> &table();
// Registers every style of the table on `theme`, in the table's order.
void registerAll(Theme &theme);
// Font sizes are design sizes times `scale`, rounded with halves up.
int fontSize(double designSize, double scale);
} // namespace NamedStyles
