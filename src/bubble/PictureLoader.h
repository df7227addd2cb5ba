#pragma once

#include "bubble/TexturePixels.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

// Loads one local picture off the GUI thread and keeps it, together with its texture after the
// power-of-two rule; completion and failure arrive on the GUI thread. A loader that is unloaded (or
// destroyed) before its picture is in never reports.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    struct Result {
        TexturePixels picture;
        TexturePixels texture; // the picture itself when its sides are already powers of two
    };

    explicit PictureLoader(QObject *parent = nullptr);
    ~PictureLoader() override;

    void load(const QUrl &source, int maxTextureSide);
    void unload();

    const TexturePixels &picture() const { return _result.picture; }
    const TexturePixels &texture() const { return _result.texture; }
    bool isLoading() const { return _loading; }

    // The work of a load, as the loader runs it: decoded straight into shared pixels.
    static Result prepare(const QString &localFile, int maxTextureSide);

Q_SIGNALS:
    void complete();
    void failed();

private:
    void finished(const Result &result);

    Result _result;
    bool _loading = false;
    std::shared_ptr<std::atomic_bool> _abandoned;
};
