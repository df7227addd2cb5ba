#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

class QQuickItem;

// What the kit needs of the icon atlas: a texture's size (from the registry's lookup by name), the
// image address under which the atlas's image provider serves it, tinted or not, and display objects.
namespace Atlas
{
QSizeF textureSize(const QString &name); // empty when the atlas has no such texture (yet)
QString url(const QString &name, QColor tint = QColor());
// A new display object of the atlas item (the caller owns it); an empty item while there is no atlas.
QQuickItem *displayObject(const QString &itemName);
} // namespace Atlas
