#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Places rectangles on atlas pages in shelves, tallest first. A rectangle larger than a page gets a page
// of its own size; pages are cut to what they hold.
namespace AtlasPacker
{
struct Placement {
    int page = 0;
    QRect rect;
};

struct Layout {
    QList<Placement> placements; // in the order of the sizes given
    QList<QSize> pageSizes;
};

constexpr int kPageSide = 2048;
constexpr int kGap = 2; // keeps neighbours apart when a page is sampled with filtering

Layout pack(const QList<QSize> &sizes, int pageSide = kPageSide);
} // namespace AtlasPacker
