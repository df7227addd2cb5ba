#include "bubble/PictureLoader.h"

#include "bubble/SphereLayout.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QRunnable>
#include <QThreadPool>

namespace
{
TexturePixels decode(QImageReader &reader)
{
    // Opaque and alpha pictures decode into our own pixels; any other kind is converted.
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (size.isValid() && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)) {
        TexturePixels pixels = TexturePixels::blank(size, format);
        const uchar *mine = pixels.image.constBits();
        if (!reader.read(&pixels.image))
            return {};
        if (pixels.image.constBits() == mine) {
            pixels.toRgba();
            return pixels;
        }
        return TexturePixels::of(pixels.image); // the reader chose a buffer of its own
    }
    return TexturePixels::of(reader.read());
}
} // namespace

PictureLoader::PictureLoader(QObject *parent) : QObject(parent) {}

PictureLoader::~PictureLoader()
{
    unload();
}

TexturePixels PictureLoader::prepare(const QString &localFile, int maxTextureSide)
{
    QImageReader reader(localFile);
    // Stretched while the channels are still in the order the fast scaler knows; the decoded picture is
    // not kept, as nothing draws it but the texture.
    const QSize size = SphereLayout::textureSize(reader.size(), maxTextureSide);
    if (reader.size().isValid() && size != reader.size()) {
        const QImage picture = reader.read();
        return picture.isNull() ? TexturePixels() : TexturePixels::stretched(picture, size);
    }
    return decode(reader);
}

void PictureLoader::load(const QUrl &source, int maxTextureSide)
{
    unload();
    _loading = true;
    auto abandoned = std::make_shared<std::atomic_bool>(false);
    _abandoned = abandoned;
    const QString file = source.isLocalFile() ? source.toLocalFile() : source.toString();
    // The flag, read on the GUI thread only, says whether `self` still wants this picture; it is set
    // before the loader goes away.
    PictureLoader *self = this;
    QThreadPool::globalInstance()->start([file, maxTextureSide, abandoned, self] {
        TexturePixels result = prepare(file, maxTextureSide);
        if (abandoned->load())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [abandoned, self, result = std::move(result)] {
                if (!abandoned->load())
                    self->finished(result);
            },
            Qt::QueuedConnection);
    });
}

void PictureLoader::unload()
{
    if (_abandoned)
        _abandoned->store(true);
    _abandoned.reset();
    _loading = false;
    _result = TexturePixels();
}

void PictureLoader::finished(const TexturePixels &result)
{
    _loading = false;
    _abandoned.reset();
    _result = result;
    if (_result.isNull())
        Q_EMIT failed();
    else
        Q_EMIT complete();
}
