/*
 * Sizes a drawing for a box in two steps, first fractional, then in whole pixels.
 */
#include "loader/IconFit.h"

#include <QtMath>

QSizeF IconFit::fit(const QSizeF &drawing, const QSizeF &box)
{
    // The default QSizeF is -1 x -1, which pixels turns into 1 x 1.
    if (drawing.width() <= 0 || drawing.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return QSizeF();
    // A 200 x 100 drawing in a 50 x 50 box gets factor 0.25 and becomes 50 x 25.
    const qreal factor = qMin(box.width() / drawing.width(), box.height() / drawing.height());
    return drawing * factor;
}

QSize IconFit::pixels(const QSizeF &fitted)
{
    return QSize(qMax(1, qRound(fitted.width())), qMax(1, qRound(fitted.height())));
}
