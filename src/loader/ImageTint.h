#pragma once

#include <QColor>
#include <QImage>

namespace ImageTint
{
// Every colour channel multiplied by the tint's (white leaves the image as it is); alpha is kept.
QImage multiply(const QImage &image, const QColor &tint);
} // namespace ImageTint
