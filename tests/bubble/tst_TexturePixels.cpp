/*
 * Compares the stretching done by TexturePixels with Qt's own smooth scaler, pixel by pixel. A
 * gradient is stretched both ways, and the largest difference in a colour channel must stay within
 * 3 of 255. The format, the byte count and the shared memory are checked first, because the
 * comparison walks the raw bytes and relies on them being complete and packed.
 */
#include "bubble/TexturePixels.h"

#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace
{
// Red grows to the right, green downwards, blue is fixed: any shift, flip or swapped channel shows.
QImage gradient(const QSize &size, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgba(x * 255 / std::max(1, size.width() - 1),
                                 y * 255 / std::max(1, size.height() - 1), 60, 255));
    return image;
}

int largestDifference(const TexturePixels &pixels, const QImage &reference)
{
    const auto *p = reinterpret_cast<const uchar *>(pixels.bytes.constData());
    int largest = 0;
    // The pointer simply moves on by four bytes and knows no row padding. It reads as many pixels
    // as the reference has, so the byte array must be at least that long.
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x, p += 4) {
            const QRgb want = reference.pixel(x, y);
            // The bytes are promoted to int, so differences may be negative until abs. Alpha is
            // held against 255 because the gradient is opaque.
            for (const int d : {p[0] - qRed(want), p[1] - qGreen(want), p[2] - qBlue(want), p[3] - 255})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}
} // namespace

class TestTexturePixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stretchedMatchesTheSmoothScaler_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<int>("format");
        // The preview's own case, large enough to be shared among threads.
        QTest::newRow("1200x600 up to 2048x2048")
            << QSize(1200, 600) << QSize(2048, 2048) << int(QImage::Format_RGB32);
        QTest::newRow("down on one axis") << QSize(300, 100) << QSize(256, 256) << int(QImage::Format_RGB32);
        // There is no second row to blend with, so stretching to 64 rows must repeat the one that
        // exists without reading past it.
        QTest::newRow("one row") << QSize(40, 1) << QSize(64, 64) << int(QImage::Format_RGB32);
        QTest::newRow("alpha picture") << QSize(120, 60) << QSize(128, 128) << int(QImage::Format_ARGB32);
    }

    void stretchedMatchesTheSmoothScaler()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(int, format);
        const QImage picture = gradient(from, QImage::Format(format));
        const TexturePixels pixels = TexturePixels::stretched(picture, to);
        QCOMPARE(pixels.image.size(), to);
        QCOMPARE(pixels.image.format(), QImage::Format_RGBA8888);
        // For 2048 x 2048 this is 16777216 bytes. A mismatch ends the test here, before
        // largestDifference reads the bytes.
        QCOMPARE(pixels.bytes.size(), qsizetype(to.width()) * to.height() * 4);
        // The image must view the byte array itself, not hold a copy of it.
        QVERIFY(pixels.image.constBits() == reinterpret_cast<const uchar *>(pixels.bytes.constData()));
        const QImage reference = picture.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                     .convertToFormat(QImage::Format_ARGB32);
        // Exact equality is not asked for, since two scalers may round differently; a shift, a
        // flip or swapped channels would go well beyond 3.
        QVERIFY2(largestDifference(pixels, reference) <= 3,
                 qPrintable(QString("largest difference %1").arg(largestDifference(pixels, reference))));
    }
};

QTEST_GUILESS_MAIN(TestTexturePixels)
#include "tst_TexturePixels.moc"
