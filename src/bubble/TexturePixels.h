#pragma once

#include <QByteArray>
#include <QImage>

// An RGBA8888 picture whose pixels live in a shared byte array, so that the 3D engine's texture can hold
// the very same pixels (no copy) for as long as it needs them, also after the picture is dropped.
struct TexturePixels {
    QByteArray bytes;
    QImage image; // paints into and reads from `bytes`

    // A copy of any picture.
    static TexturePixels of(const QImage &picture);
    // The picture drawn, smoothed, into `size`, stretched on each axis to fill it.
    static TexturePixels stretched(const QImage &picture, const QSize &size);
    // Uninitialised pixels in `format`, a 32-bit format; see toRgba().
    static TexturePixels blank(const QSize &size, QImage::Format format = QImage::Format_RGBA8888);
    // Turns pixels of RGB32 or ARGB32 into RGBA8888 in place (the same bytes, reordered).
    void toRgba();
    bool isNull() const { return image.isNull(); }
};
