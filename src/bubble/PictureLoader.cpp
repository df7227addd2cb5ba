#include "bubble/PictureLoader.h"

#include <QImageReader>
#include <QCoreApplication>
#include <QRunnable>
#include <QThreadPool>

PictureLoader::PictureLoader(QObject *parent) : QObject(parent) {}

PictureLoader::~PictureLoader()
{
    unload();
}

TexturePixels PictureLoader::decode(const QString &localFile)
{
    QImageReader reader(localFile);
    return TexturePixels::of(reader.read());
}

void PictureLoader::load(const QUrl &source)
{
    unload();
    _loading = true;
    auto abandoned = std::make_shared<std::atomic_bool>(false);
    _abandoned = abandoned;
    const QString file = source.isLocalFile() ? source.toLocalFile() : source.toString();
    // The flag, read on the GUI thread only, says whether `self` still wants this picture; it is set
    // before the loader goes away.
    PictureLoader *self = this;
    QThreadPool::globalInstance()->start([file, abandoned, self] {
        TexturePixels image = decode(file);
        if (abandoned->load())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [abandoned, self, image = std::move(image)] {
                if (!abandoned->load())
                    self->finished(image);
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
    _picture = TexturePixels();
}

void PictureLoader::finished(const TexturePixels &picture)
{
    _loading = false;
    _abandoned.reset();
    _picture = picture;
    if (_picture.isNull())
        Q_EMIT failed();
    else
        Q_EMIT complete();
}
