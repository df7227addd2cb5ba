#include "bubble/TexturePixels.h"

#include <QPainter>

#include <cstring>

namespace
{
void releaseBytes(void *bytes)
{
    delete static_cast<QByteArray *>(bytes);
}
} // namespace

TexturePixels TexturePixels::blank(const QSize &size)
{
    TexturePixels pixels;
    if (size.isEmpty())
        return pixels;
    const qsizetype stride = qsizetype(size.width()) * 4;
    pixels.bytes = QByteArray(stride * size.height(), Qt::Uninitialized);
    // The image holds a reference of its own, so its copies keep the pixels alive too.
    // Writes go through the image's pointer: a write through a byte array would detach it.
    auto *reference = new QByteArray(pixels.bytes);
    pixels.image = QImage(reinterpret_cast<uchar *>(const_cast<char *>(reference->constData())), size.width(), size.height(), stride,
                          QImage::Format_RGBA8888, releaseBytes, reference);
    return pixels;
}

TexturePixels TexturePixels::of(const QImage &picture)
{
    TexturePixels pixels = blank(picture.size());
    if (pixels.isNull())
        return pixels;
    if (picture.format() == QImage::Format_RGBA8888 && picture.bytesPerLine() == pixels.image.bytesPerLine()) {
        std::memcpy(pixels.image.bits(), picture.constBits(), size_t(pixels.bytes.size()));
    } else {
        QPainter painter(&pixels.image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture);
    }
    return pixels;
}
