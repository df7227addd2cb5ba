/*
 * Multiplies pixel colours by a tint in a premultiplied copy, leaving the caller's image
 * untouched.
 */
#include "loader/ImageTint.h"

QImage ImageTint::multiply(const QImage &image, const QColor &tint)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // An invalid tint still returns the converted format.
    if (!tint.isValid() || out.isNull())
        return out;
    const uint tr = uint(tint.red()), tg = uint(tint.green()), tb = uint(tint.blue());
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Adding 127 rounds to nearest: 100 under a tint of 129 gives 13027 / 255 = 51, not
            // 50.
            const QRgb p = line[x];
            // Premultiplied channels stay premultiplied: each only gets smaller.
            line[x] = qRgba((qRed(p) * tr + 127) / 255, (qGreen(p) * tg + 127) / 255,
                            (qBlue(p) * tb + 127) / 255, qAlpha(p));
        }
    }
    return out;
}
