#pragma once

#include "config/ScannerRecords.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

// The window that two area corners pick: where its rectangle goes on the texture and the `subscan`
// record it becomes. Corners are texture points (u, v) and plain-rule angles.
namespace AreaSelection
{
struct Placement {
    QList<QRect> rects; // empty when the corners share a u or a v
    bool zero = false;  // the window crosses the picture's left and right edges
};

// For a texture of `size`; the first corner A, the second B.
Placement placement(double uA, double vA, double uB, double vB, QSize size);
// Blends `color` at half opacity over the rectangles (clipped to the picture) of an RGBA8888 picture.
void draw(QImage &picture, const QList<QRect> &rects, QColor color);

struct Corner {
    double azimuth = 0;
    double elevation = 0;
};
// The window from A to B; `zero`: B's flag, the window runs on past 360.
SubscanRecord subscan(const Corner &a, const Corner &b, bool zero);
} // namespace AreaSelection
