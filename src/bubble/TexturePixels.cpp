#include "bubble/TexturePixels.h"

#include <QThread>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace
{
void releaseBytes(void *bytes)
{
    delete static_cast<QByteArray *>(bytes);
}

// The image holds a reference of its own, so that its copies keep the pixels alive too. Writes go
// through the image's pointer: a write through a byte array would detach it.
QImage imageOver(const QByteArray &bytes, const QSize &size, QImage::Format format)
{
    auto *reference = new QByteArray(bytes);
    return QImage(reinterpret_cast<uchar *>(const_cast<char *>(reference->constData())), size.width(),
                  size.height(), qsizetype(size.width()) * 4, format, releaseBytes, reference);
}

bool isBgraInMemory(QImage::Format format)
{
    // 0xAARRGGBB words, stored B, G, R, A on little-endian machines.
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian &&
           (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32);
}

// Large pictures are the preview's road to the screen: their rows are shared out among the cores.
void forRowBands(int rows, qsizetype pixelsPerRow, const std::function<void(int first, int end)> &work)
{
    constexpr qsizetype kPixelsPerBand = 256 * 1024;
    const qsizetype wanted = qsizetype(rows) * pixelsPerRow / kPixelsPerBand;
    const int bands = int(std::clamp<qsizetype>(wanted, 1, std::min(8, QThread::idealThreadCount())));
    if (bands == 1) {
        work(0, rows);
        return;
    }
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band)
        helpers.emplace_back(work, int(qsizetype(rows) * band / bands),
                             int(qsizetype(rows) * (band + 1) / bands));
    work(0, rows / bands);
    for (std::thread &helper : helpers)
        helper.join();
}

void swapRedAndBlue(uchar *pixels, QSize size, bool opaque)
{
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    forRowBands(size.height(), size.width(), [=](int first, int end) {
        uchar *p = pixels + rowBytes * first;
        for (qsizetype i = qsizetype(end - first) * size.width(); i > 0; --i, p += 4) {
            std::swap(p[0], p[2]);
            if (opaque)
                p[3] = 0xFF; // RGB32 leaves the top byte to chance
        }
    });
}

// For each target column (or row): the two source columns it lies between and the weight of the
// second, in 1/256, sampled at pixel centres.
struct Tap {
    int first, second;
    uint16_t weight;
};

std::vector<Tap> taps(int from, int to)
{
    std::vector<Tap> out(size_t(std::max(0, to)));
    const double ratio = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double at = std::clamp((i + 0.5) * ratio - 0.5, 0.0, double(from - 1));
        const int first = int(at);
        out[size_t(i)] = {first, std::min(first + 1, from - 1), uint16_t(std::lround((at - first) * 256))};
    }
    return out;
}

// One source row (0xffRRGGBB words) stretched across, in RGBA channel order, 16 bits a channel.
void stretchRow(const QRgb *source, const std::vector<Tap> &across, uint16_t *out)
{
    for (const Tap &tap : across) {
        const QRgb a = source[tap.first], b = source[tap.second];
        const int w = tap.weight, v = 256 - w;
        *out++ = uint16_t(qRed(a) * v + qRed(b) * w);
        *out++ = uint16_t(qGreen(a) * v + qGreen(b) * w);
        *out++ = uint16_t(qBlue(a) * v + qBlue(b) * w);
        *out++ = 0xFF << 8;
    }
}
} // namespace

TexturePixels TexturePixels::blank(const QSize &size, QImage::Format format)
{
    TexturePixels pixels;
    if (size.isEmpty())
        return pixels;
    pixels.bytes = QByteArray(qsizetype(size.width()) * 4 * size.height(), Qt::Uninitialized);
    pixels.image = imageOver(pixels.bytes, size, format);
    return pixels;
}

void TexturePixels::toRgba()
{
    if (image.format() == QImage::Format_RGBA8888 || !isBgraInMemory(image.format()))
        return;
    const QImage::Format format = image.format();
    const QSize size = image.size();
    image = QImage(); // writes through a fresh image, not one the old header still shares
    QImage writable = imageOver(bytes, size, format);
    swapRedAndBlue(writable.bits(), size, format == QImage::Format_RGB32);
    image = imageOver(bytes, size, QImage::Format_RGBA8888);
}

TexturePixels TexturePixels::of(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const bool bgra = isBgraInMemory(picture.format());
    const QImage source = bgra || picture.format() == QImage::Format_RGBA8888
                              ? picture
                              : picture.convertToFormat(QImage::Format_RGBA8888);
    TexturePixels pixels = blank(source.size(), bgra ? source.format() : QImage::Format_RGBA8888);
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(pixels.image.scanLine(y), source.constScanLine(y), size_t(source.width()) * 4);
    pixels.toRgba();
    return pixels;
}

TexturePixels TexturePixels::stretched(const QImage &picture, const QSize &size)
{
    if (picture.format() != QImage::Format_RGB32 || picture.isNull() || size.isEmpty())
        return of(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    TexturePixels pixels = blank(size);
    uchar *target = pixels.image.bits();
    const std::vector<Tap> across = taps(picture.width(), size.width());
    const std::vector<Tap> down = taps(picture.height(), size.height());
    const qsizetype channels = qsizetype(size.width()) * 4;
    // Each band keeps the two source rows it blends between, stretched across once.
    forRowBands(size.height(), size.width(), [&](int first, int end) {
        std::vector<uint16_t> upper(static_cast<size_t>(channels)), lower(static_cast<size_t>(channels));
        int upperRow = -1, lowerRow = -1;
        for (int y = first; y < end; ++y) {
            const Tap &tap = down[size_t(y)];
            if (tap.first != upperRow) {
                if (tap.first == lowerRow) {
                    std::swap(upper, lower);
                    std::swap(upperRow, lowerRow);
                } else {
                    stretchRow(reinterpret_cast<const QRgb *>(picture.constScanLine(tap.first)), across,
                               upper.data());
                    upperRow = tap.first;
                }
            }
            if (tap.second != lowerRow) {
                stretchRow(reinterpret_cast<const QRgb *>(picture.constScanLine(tap.second)), across,
                           lower.data());
                lowerRow = tap.second;
            }
            const uint32_t w = tap.weight, v = 256 - w;
            uchar *row = target + channels * y;
            for (qsizetype i = 0; i < channels; ++i)
                row[i] = uchar((upper[size_t(i)] * v + lower[size_t(i)] * w + (1u << 15)) >> 16);
        }
    });
    return pixels;
}
