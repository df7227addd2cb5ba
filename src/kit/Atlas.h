#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

// What the kit needs of the icon atlas: a texture's size (from the registry's lookup by name) and the
// image address under which the atlas's image provider serves it, tinted or not.
namespace Atlas
{
QSizeF textureSize(const QString &name); // empty when the atlas has no such texture (yet)
QString url(const QString &name, QColor tint = QColor());
} // namespace Atlas
