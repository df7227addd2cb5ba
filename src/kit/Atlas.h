#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

#include <functional>

class QQuickItem;

// What the kit needs of the app's icon atlas: a texture's size, the image address under which the
// atlas's image provider serves it, tinted or not, and display objects. The app hands the kit its
// atlas as a Source; until it does, textures have no size and display objects are empty items.
namespace Atlas
{
struct Source {
    std::function<QSizeF(const QString &name)> textureSize;
    std::function<QQuickItem *(const QString &itemName)> displayObject; // the caller owns it
};
void setSource(Source source);

QSizeF textureSize(const QString &name); // empty when the atlas has no such texture (yet)
QString url(const QString &name, QColor tint = QColor());
// A new display object of the atlas item (the caller owns it); an empty item while there is no atlas.
QQuickItem *displayObject(const QString &itemName);
} // namespace Atlas
