/*
 * Assigns each size a page and a rectangle by filling rows from left to right, opening a new row
 * and then a new page when space runs out. Sizes are handled tallest first, but placements keep
 * the caller's order through an index list.
 */
#include "loader/AtlasPacker.h"

#include <algorithm>
#include <numeric>

AtlasPacker::Layout AtlasPacker::pack(const QList<QSize> &sizes, int pageSide)
{
    Layout layout;
    layout.placements.resize(sizes.size());
    QList<qsizetype> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](qsizetype a, qsizetype b) { return sizes[a].height() > sizes[b].height(); });

    int page = -1;
    int x = 0, y = 0, shelfHeight = 0;
    const auto newPage = [&] {
        ++page;
        layout.pageSizes.append(QSize(0, 0));
        x = y = shelfHeight = 0;
    };
    for (qsizetype index : order) {
        // Empty sizes take one pixel, so each placement has a real rectangle.
        const QSize size = sizes[index].expandedTo(QSize(1, 1));
        if (size.width() > pageSide || size.height() > pageSide) {
            // Too big for a shared page: a page of its own, after the shared ones.
            layout.placements[index] = {-1, QRect(QPoint(0, 0), size)};
            continue;
        }
        if (page < 0)
            newPage();
        // Example with a page side of 100: 60x40 goes to (0,0) and x becomes 62; 50x30 would reach
        // 112, so it starts a row at y 42, and the page is cut to 60x72.
        if (x + size.width() > pageSide) {
            y += shelfHeight + kGap;
            x = shelfHeight = 0;
        }
        if (y + size.height() > pageSide)
            newPage();
        layout.placements[index] = {page, QRect(QPoint(x, y), size)};
        QSize &used = layout.pageSizes[page];
        used = used.expandedTo(QSize(x + size.width(), y + size.height()));
        x += size.width() + kGap;
        shelfHeight = qMax(shelfHeight, size.height());
    }
    for (Placement &placement : layout.placements) {
        // Page -1 marked the oversized ones; they are numbered only now that the shared page count
        // is final.
        if (placement.page >= 0)
            continue;
        placement.page = int(layout.pageSizes.size());
        layout.pageSizes.append(placement.rect.size());
    }
    return layout;
}
