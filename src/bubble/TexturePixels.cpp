#include "bubble/TexturePixels.h"

#include <cstring>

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

void swapRedAndBlue(uchar *pixels, qsizetype count, bool opaque)
{
    for (qsizetype i = 0; i < count; ++i, pixels += 4) {
        std::swap(pixels[0], pixels[2]);
        if (opaque)
            pixels[3] = 0xFF; // RGB32 leaves the top byte to chance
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
    swapRedAndBlue(writable.bits(), qsizetype(size.width()) * size.height(), format == QImage::Format_RGB32);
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
