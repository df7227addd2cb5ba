#pragma once

#include "bubble/TexturePixels.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

// Loads one local picture off the GUI thread and keeps it; completion and failure arrive on the GUI
// thread. The picture comes as RGBA8888 in shared pixels, the 3D engine's texture layout. A loader that is unloaded (or
// destroyed) before its picture is in never reports.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    explicit PictureLoader(QObject *parent = nullptr);
    ~PictureLoader() override;

    void load(const QUrl &source);
    void unload();

    const TexturePixels &picture() const { return _picture; }
    bool isLoading() const { return _loading; }

    // The decode itself, as the loader runs it.
    static TexturePixels decode(const QString &localFile);

Q_SIGNALS:
    void complete();
    void failed();

private:
    void finished(const TexturePixels &picture);

    TexturePixels _picture;
    bool _loading = false;
    std::shared_ptr<std::atomic_bool> _abandoned;
};
