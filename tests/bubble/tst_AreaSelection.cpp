/*
 * Checks the rectangles that two taps span on a 2048 by 2048 texture, the scan window written for
 * them, and the blending that paints them. Taps are u and v fractions of the picture, with v
 * growing downwards. The order of the taps matters: it decides between one plain rectangle and an
 * area that crosses the left and right edges. Placement reports that choice as the zero flag, and
 * subscan needs the flag to write the end azimuth.
 */
#include "bubble/AreaSelection.h"
#include "bubble/BubbleAngles.h"

#include <QtTest>

namespace
{
constexpr QSize kTexture(2048, 2048);
using Rects = QList<QRect>;
} // namespace

class TestAreaSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<Rects>("rects");
        QTest::addColumn<bool>("zero");
        // w = |uA - uB| * W + 2.5 and h likewise, cut to whole pixels: 0.5 * 2048 + 2.5 -> 1026.
        QTest::newRow("top left, then bottom right")
            << QPointF(0.25, 0.25) << QPointF(0.75, 0.5) << Rects{QRect(512, 512, 1026, 514)} << false;
        QTest::newRow("bottom right, then top left")
            << QPointF(0.75, 0.5) << QPointF(0.25, 0.25) << Rects{QRect(512, 512, 1026, 514)} << false;
        QTest::newRow("bottom left, then top right")
            << QPointF(0.25, 0.5) << QPointF(0.75, 0.25) << Rects{QRect(512, 512, 1026, 514)} << false;
        // Of the four tap orders, the one with the first tap to the right of and above the second
        // wraps around. The first piece runs from 0.9 * 2048 -> 1843 to the edge, 205 wide; the
        // second starts at 0 and is 0.1 * 2048 + 2.5 -> 207 wide.
        QTest::newRow("top right, then bottom left: across the edges")
            << QPointF(0.9, 0.2) << QPointF(0.1, 0.6)
            << Rects{QRect(1843, 409, 2048 - 1843, 821), QRect(0, 409, 207, 821)} << true;
        // A zero extent gives no rectangle at all, not the thin strip that the added 2.5 would
        // leave.
        QTest::newRow("same u draws nothing") << QPointF(0.5, 0.2) << QPointF(0.5, 0.6) << Rects{} << false;
        QTest::newRow("same v draws nothing") << QPointF(0.1, 0.4) << QPointF(0.6, 0.4) << Rects{} << false;
    }
    void placement()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(Rects, rects);
        QFETCH(bool, zero);
        const auto placed = AreaSelection::placement(a.x(), a.y(), b.x(), b.y(), kTexture);
        QCOMPARE(placed.rects, rects);
        QCOMPARE(placed.zero, zero);
    }

    void subscan_data()
    {
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<QStringList>("window"); // lfrom, lto, hfrom, hto
        // Plain azimuth is u * 360, so the taps lie at 324 and 36; with zero set the end becomes
        // 36 + 360 = 396 and stays above the start. Heights are 180 - v * 180, the lower one
        // first: 72, then 144.
        QTest::newRow("across the edges runs past 360")
            << QPointF(0.9, 0.2) << QPointF(0.1, 0.6) << QStringList{"324.00", "396.00", "72.00", "144.00"};
        QTest::newRow("ordinary window")
            << QPointF(0.1, 0.6) << QPointF(0.9, 0.2) << QStringList{"36.00", "324.00", "72.00", "144.00"};
    }
    // From the taps as the view keeps them: plain-rule angles, back to u and v for the placement.
    void subscan()
    {
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(QStringList, window);
        const auto angleA = BubbleAngles::plain(a.x(), a.y()), angleB = BubbleAngles::plain(b.x(), b.y());
        const auto u = [](BubbleAngles::Angles p) {
            return BubbleAngles::calculatePOSX(p.azimuth, p.elevation);
        };
        const auto v = [](BubbleAngles::Angles p) {
            return BubbleAngles::calculatePOSY(p.azimuth, p.elevation);
        };
        const bool zero = AreaSelection::placement(u(angleA), v(angleA), u(angleB), v(angleB), kTexture).zero;
        const SubscanRecord record = AreaSelection::subscan({angleA.azimuth, angleA.elevation},
                                                            {angleB.azimuth, angleB.elevation}, zero);
        QCOMPARE((QStringList{record.lfrom, record.lto, record.hfrom, record.hto}), window);
    }

    // Half the colour over the picture inside the rectangles, nothing outside, nothing beyond the edges.
    void drawBlendsInsideOnly()
    {
        QImage picture(8, 4, QImage::Format_RGBA8888);
        picture.fill(QColor(0, 0, 0));
        // The rectangle spans x 6 to 15 on a picture 8 wide, so drawing has to stop after column
        // 7.
        AreaSelection::draw(picture, {QRect(6, 1, 10, 2)}, QColor(200, 100, 50));
        QCOMPARE(picture.pixelColor(6, 1), QColor(100, 50, 25));
        QCOMPARE(picture.pixelColor(7, 2), QColor(100, 50, 25));
        QCOMPARE(picture.pixelColor(5, 1), QColor(0, 0, 0));
        QCOMPARE(picture.pixelColor(6, 3), QColor(0, 0, 0));
        QCOMPARE(picture.pixelColor(6, 1).alpha(), 255);
    }
};

QTEST_GUILESS_MAIN(TestAreaSelection)
#include "tst_AreaSelection.moc"
