/*
 * Works out which texture pixels two picked corners cover, tints them into the picture and writes
 * the same window as scanner angles. The order of the corners matters: when the first lies right
 * of and above the second, placement() reads the pair as running over the picture's seam, returns
 * two rectangles and raises the zero flag. subscan() takes such a flag and then keeps the order of
 * the azimuths instead of sorting them.
 */
#include "bubble/AreaSelection.h"

#include "bubble/NumberText.h"

#include <cmath>

namespace AreaSelection
{
Placement placement(double uA, double vA, double uB, double vB, QSize size)
{
    Placement out;
    if (uA == uB || vA == vB)
        return out;
    const double W = size.width(), H = size.height();
    // Adding 2.5 before the cut rounds to the nearest pixel and widens by two: 100.4 gives 102,
    // 100.6 gives 103.
    const int w = int(std::abs(uA - uB) * W + 2.5);
    const int h = int(std::abs(vA - vB) * H + 2.5);
    const auto at = [](double u, double v, double W, double H) { return QPoint(int(u * W), int(v * H)); };
    if (uA < uB && vA < vB) {
        out.rects << QRect(at(uA, vA, W, H), QSize(w, h));
    } else if (uA > uB && vA > vB) {
        out.rects << QRect(at(uB, vB, W, H), QSize(w, h));
    } else if (uA < uB) {
        out.rects << QRect(at(uA, vB, W, H), QSize(w, h));
    } else {
        // Here uA > uB and vA < vB. With W = 1000, uA = 0.75 and uB = 0.25, the first piece starts
        // at 750 and is cut to 250 pixels at the right edge, and the second starts at 0 and is 252
        // wide.
        const QRect first(at(uA, vA, W, H), QSize(int(W + 2.5), h));
        out.rects << first.intersected(QRect(0, first.top(), int(W), h));
        out.rects << QRect(at(0, vA, W, H), QSize(int(uB * W + 2.5), h));
        out.zero = true;
    }
    return out;
}

void draw(QImage &picture, const QList<QRect> &rects, QColor color)
{
    // The loop below steps four bytes a pixel and takes the first three as red, green and blue, so
    // another format would get wrong colours or addresses.
    Q_ASSERT(picture.format() == QImage::Format_RGBA8888);
    const uchar tint[3] = {uchar(color.red()), uchar(color.green()), uchar(color.blue())};
    for (const QRect &rect : rects) {
        // Without the clipping, scanLine() could be asked for rows outside the image; a rectangle
        // wholly outside becomes empty and the loops do nothing.
        const QRect inside = rect.intersected(picture.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            uchar *pixel = picture.scanLine(y) + 4 * inside.left();
            // Rounded mean of picture and tint, 200 and 101 giving 151; alpha keeps its value.
            for (int x = inside.left(); x <= inside.right(); ++x, pixel += 4)
                for (int c = 0; c < 3; ++c)
                    pixel[c] = uchar((pixel[c] + tint[c] + 1) / 2);
        }
    }
}

SubscanRecord subscan(const Corner &a, const Corner &b, bool zero)
{
    using NumberText::forceDigits;
    SubscanRecord record;
    if (zero) {
        record.lfrom = forceDigits(a.azimuth);
        // The end must stay above the start across the seam: azimuths 300 and 40 become 300 and
        // 400.
        record.lto = forceDigits(b.azimuth + 360);
    } else {
        record.lfrom = forceDigits(std::min(a.azimuth, b.azimuth));
        record.lto = forceDigits(std::max(a.azimuth, b.azimuth));
    }
    record.hfrom = forceDigits(std::min(a.elevation, b.elevation));
    record.hto = forceDigits(std::max(a.elevation, b.elevation));
    return record;
}
} // namespace AreaSelection
