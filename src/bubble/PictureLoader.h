#pragma once

#include "bubble/TexturePixels.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

// Loads one local picture off the GUI thread and keeps its texture, the picture after the power-of-two
// rule; completion and failure arrive on the GUI thread. A loader that is unloaded (or
// destroyed) before its picture is in never reports.
class PictureLoader : public QObject
{
    Q_OBJECT
public:
    explicit PictureLoader(QObject *parent = nullptr);
    ~PictureLoader() override;

    void load(const QUrl &source, int maxTextureSide);
    void unload();

    const TexturePixels &texture() const { return _result; }
    bool isLoading() const { return _loading; }

    // The work of a load, as the loader runs it: the texture, decoded straight into shared pixels when
    // the picture's sides are already powers of two.
    static TexturePixels prepare(const QString &localFile, int maxTextureSide);

Q_SIGNALS:
    void complete();
    void failed();

private:
    void finished(const TexturePixels &result);

    TexturePixels _result;
    bool _loading = false;
    std::shared_ptr<std::atomic_bool> _abandoned;
};
