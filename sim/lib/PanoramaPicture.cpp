/*
 * Paints the test picture in layers, each over the last: coloured quadrants, grid lines, the arrow
 * and, where fonts can be used, the texts. Positions follow from the image size by one mapping, x
 * = w * azimuth / 360 and y = h * (90 - elevation) / 180, so lines and captions agree at any size.
 */
#include "PanoramaPicture.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

namespace
{
const QColor quadrantColours[4] = {QColor(0xC8, 0x3C, 0x3C), QColor(0x3C, 0xA0, 0x46),
                                   QColor(0x3C, 0x5A, 0xC8), QColor(0xD2, 0xB4, 0x28)};

bool canDrawText()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}
} // namespace

QImage PanoramaPicture::draw(const QSize &requested, const QString &title)
{
    // The upper limit is applied first, then the lower one: 10000 x 10 becomes 8192 x 32, and an
    // empty size becomes 64 x 32.
    const QSize size = requested.boundedTo(QSize(8192, 4096)).expandedTo(QSize(64, 32));
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width(), h = size.height();
    QPainter p(&image);
    for (int q = 0; q < 4; ++q) {
        // Multiplying before dividing lets neighbouring bands share an edge, so no column stays
        // unpainted in the uninitialised image: a width of 70 gives edges at 0, 17, 35, 52 and 70.
        const int x0 = w * q / 4, x1 = w * (q + 1) / 4;
        p.fillRect(QRect(x0, 0, x1 - x0, h / 2), quadrantColours[q].lighter(140));
        p.fillRect(QRect(x0, h / 2, x1 - x0, h - h / 2), quadrantColours[q].darker(160));
    }
    const int thin = qMax(1, h / 512), thick = qMax(2, h / 160);
    for (int azimuth = 0; azimuth <= 360; azimuth += 30) {
        // 360 degrees maps to x = w, one past the last column, and is pulled back inside.
        const int x = qMin(w - 1, w * azimuth / 360);
        p.setPen(QPen(azimuth % 90 == 0 ? Qt::white : Qt::black, azimuth % 90 == 0 ? thick : thin));
        p.drawLine(x, 0, x, h);
    }
    for (int elevation = -90; elevation <= 90; elevation += 30) {
        // Rows count downwards: +90 is row 0, the horizon h / 2, and -90 is pulled back to the
        // last row.
        const int y = qMin(h - 1, h * (90 - elevation) / 180);
        p.setPen(QPen(elevation == 0 ? Qt::white : Qt::black, elevation == 0 ? thick : thin));
        p.drawLine(0, y, w, y);
    }
    // An arrow along the horizon points towards growing azimuth.
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    const int ay = h / 2, aw = w / 24;
    const QPoint arrow[3] = {QPoint(w / 48 + aw, ay), QPoint(w / 48, ay - aw / 3),
                             QPoint(w / 48, ay + aw / 3)};
    p.drawPolygon(arrow, 3);

    if (canDrawText()) {
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(qMax(8, h / 52));
        p.setFont(font);
        p.setPen(Qt::black);
        // Stops before 360, which would repeat 0 beyond the right edge. The crossing at azimuth
        // 90, elevation 30 reads "u 0.250 v 0.333".
        for (int azimuth = 0; azimuth < 360; azimuth += 30) {
            const int x = w * azimuth / 360;
            for (int elevation = -60; elevation <= 60; elevation += 30)
                p.drawText(x + thick + 2, h * (90 - elevation) / 180 - thick - 2,
                           QStringLiteral("u %1 v %2")
                               .arg(azimuth / 360.0, 0, 'f', 3)
                               .arg((90 - elevation) / 180.0, 0, 'f', 3));
        }
        QFont big = font;
        big.setPixelSize(qMax(10, h / 14));
        big.setBold(true);
        p.setFont(big);
        const char *const names[4] = {"0-90", "90-180", "180-270", "270-360"};
        for (int q = 0; q < 4; ++q) {
            const QRect upper(w * q / 4, h / 12, w / 4, h / 4);
            p.setPen(Qt::white);
            p.drawText(upper, Qt::AlignCenter, title + QLatin1Char('\n') + QString::fromLatin1(names[q]));
        }
        QFont small = big;
        small.setPixelSize(qMax(8, h / 24));
        p.setFont(small);
        for (int q = 0; q < 4; ++q) {
            const QRect lower(w * q / 4, h * 2 / 3, w / 4, h / 4);
            p.drawText(lower, Qt::AlignCenter, QStringLiteral("DOWN\n") + QString::fromLatin1(names[q]));
        }
        p.drawText(QRect(0, 0, w, h / 12), Qt::AlignCenter, QStringLiteral("UP"));
    }
    // Ends the painter while `image` is still in place, so the return does not copy or move an
    // image that is being painted on.
    p.end();
    return image;
}
