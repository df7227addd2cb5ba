#pragma once

#include <QSize>
#include <QSizeF>

namespace IconFit
{
// The drawing scaled by the smaller of the two factors that would make it as wide and as high as the
// box: it keeps its proportions, lies inside the box and touches it on one pair of sides.
QSizeF fit(const QSizeF &drawing, const QSizeF &box);
// The whole pixels that hold a fitted drawing (at least 1 x 1).
QSize pixels(const QSizeF &fitted);
} // namespace IconFit
