/*
 * Checks how a picture file becomes texture bytes: prepare decodes and sizes it in one call, while
 * load works in the background and answers with complete or failed. The tests write their own
 * files into a temporary folder and read the result back both as an image and as raw bytes.
 * Signals arrive through the event loop, so the tests wait or process events before counting them.
 * A load that was given up must leave neither a signal nor a texture.
 */
#include "bubble/PictureLoader.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace
{
// Left half red, right half blue, one green pixel at the top left: channel order and orientation show.
QImage marked(const QSize &size, QImage::Format format)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, x < size.width() / 2 ? QColor(200, 10, 20) : QColor(20, 10, 200));
    image.setPixelColor(0, 0, QColor(0, 255, 0));
    return image;
}

// Assumes rows without padding and 4 bytes a pixel: in a picture 64 wide, x 1, y 2 starts at byte
// (2 * 64 + 1) * 4 = 516.
QColor rgbaAt(const TexturePixels &pixels, int x, int y)
{
    // The bytes as the 3D engine reads them: R, G, B, A.
    const uchar *p = reinterpret_cast<const uchar *>(pixels.bytes.constData()) +
                     (qsizetype(y) * pixels.image.width() + x) * 4;
    return QColor(p[0], p[1], p[2], p[3]);
}
} // namespace

class TestPictureLoader : public QObject
{
    Q_OBJECT
    QTemporaryDir folder;

    // Returns an empty path on failure, because the bare return inside QVERIFY does not compile in
    // a function with a result.
    QString save(const QString &name, const QImage &image)
    {
        QString path = folder.filePath(name);
        if (!image.save(path))
            return {};
        return path;
    }

private Q_SLOTS:
    void prepare_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("maxSide");
        QTest::addColumn<QSize>("texture");
        // The shape is not kept: 120 by 60 becomes 128 by 128, not 128 by 64, and the picture
        // fills the whole square.
        QTest::newRow("opaque, stretched to a square")
            << QSize(120, 60) << int(QImage::Format_RGB32) << 16384 << QSize(128, 128);
        QTest::newRow("opaque, powers of two")
            << QSize(128, 64) << int(QImage::Format_RGB32) << 16384 << QSize(128, 64);
        QTest::newRow("with alpha") << QSize(64, 32) << int(QImage::Format_ARGB32) << 16384 << QSize(64, 32);
        // Both sides end at the limit, 32 by 32 rather than 32 by 16.
        QTest::newRow("over the GPU's side")
            << QSize(128, 64) << int(QImage::Format_RGB32) << 32 << QSize(32, 32);
        QTest::newRow("grey picture")
            << QSize(64, 32) << int(QImage::Format_Grayscale8) << 16384 << QSize(64, 32);
    }

    void prepare()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(int, maxSide);
        QFETCH(QSize, texture);
        const QImage source = marked(size, QImage::Format(format));
        const QString path = save(QString("p%1.png").arg(QTest::currentDataTag()).replace(' ', '_'), source);
        QVERIFY(!path.isEmpty());
        const TexturePixels pixels = PictureLoader::prepare(path, maxSide);
        QCOMPARE(pixels.image.size(), texture);
        QCOMPARE(pixels.image.format(), QImage::Format_RGBA8888);
        // Read back from the source in its own format, so the grey row expects greys. Both points
        // lie inside a flat colour, away from the green pixel and the middle, where scaling
        // changes nothing.
        const QColor left = source.pixelColor(1, size.height() - 1),
                     right = source.pixelColor(size.width() - 1, 1);
        // Scaling may blend the single green pixel with its neighbours, so it is compared only at
        // the original size.
        if (texture == size)
            QCOMPARE(rgbaAt(pixels, 0, 0), source.pixelColor(0, 0));
        QCOMPARE(rgbaAt(pixels, texture.width() - 1, 0), right);
        QCOMPARE(rgbaAt(pixels, 1, texture.height() - 1), left);
        // The image views the very bytes the engine gets.
        QVERIFY(pixels.image.constBits() == reinterpret_cast<const uchar *>(pixels.bytes.constData()));
    }

    void loadReportsOnTheGuiThread()
    {
        const QString path = save("ok.png", marked({64, 32}, QImage::Format_RGB32));
        PictureLoader loader;
        QSignalSpy complete(&loader, &PictureLoader::complete);
        loader.load(QUrl::fromLocalFile(path), 16384);
        QTRY_COMPARE(complete.count(), 1);
        QVERIFY(!loader.isLoading());
        QCOMPARE(loader.texture().image.size(), QSize(64, 32));
    }

    void badFilesFail_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a picture") << QByteArray("hello, this is no png");
        // The explicit length keeps the zero bytes; read as a plain C string the data would end at
        // the first of them, after 8 bytes.
        QTest::newRow("truncated") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x04", 20);
        QTest::newRow("empty") << QByteArray();
    }

    void badFilesFail()
    {
        QFETCH(QByteArray, bytes);
        QFile file(folder.filePath("bad.png"));
        // The rows share this file name, so it is truncated to leave no tail of a longer earlier
        // row.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        PictureLoader loader;
        QSignalSpy complete(&loader, &PictureLoader::complete);
        QSignalSpy failed(&loader, &PictureLoader::failed);
        loader.load(QUrl::fromLocalFile(file.fileName()), 16384);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(complete.count(), 0);
        QVERIFY(loader.texture().isNull());
    }

    // A load given up (the view hidden while it ran) never reports, also when the loader is gone.
    void abandonedLoadsStaySilent()
    {
        const QString path = save("big.png", marked({1024, 512}, QImage::Format_RGB32));
        auto loader = std::make_unique<PictureLoader>();
        QSignalSpy complete(loader.get(), &PictureLoader::complete);
        loader->load(QUrl::fromLocalFile(path), 16384);
        // No event loop runs between load and unload, so complete cannot have been delivered
        // before the load is given up.
        loader->unload();
        auto gone = std::make_unique<PictureLoader>();
        gone->load(QUrl::fromLocalFile(path), 16384);
        // The loader dies while its decode may still be running; whatever that decode posts must
        // not reach the dead object.
        gone.reset();
        // Both decodes end, and whatever they posted is delivered.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCoreApplication::processEvents();
        QCOMPARE(complete.count(), 0);
        QVERIFY(loader->texture().isNull());
    }
};

QTEST_GUILESS_MAIN(TestPictureLoader)
#include "tst_PictureLoader.moc"
