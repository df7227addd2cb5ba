#pragma once

#include <QByteArray>
#include <QImage>

// An RGBA8888 picture whose pixels live in a shared byte array, so that the 3D engine's texture can hold
// the very same pixels (no copy) for as long as it needs them, also after the picture is dropped.
struct TexturePixels {
    QByteArray bytes;
    QImage image; // paints into and reads from `bytes`

    static TexturePixels of(const QImage &picture);
    static TexturePixels blank(const QSize &size);
    bool isNull() const { return image.isNull(); }
};
