#pragma once

#include <QString>

// How the bubble view writes every number it sends or shows: to the nearest 0.001 (halves upward),
// shortest form, at least two decimals, "." as decimal point.
namespace NumberText
{
QString forceDigits(double value);
}
