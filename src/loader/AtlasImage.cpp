/*
 * Draws one image as a textured scene graph node the size of the item. A new tint only marks the
 * texture dirty and asks for a repaint; the tinted copy is made in `updatePaintNode`, when the
 * texture is next built.
 */
#include "loader/AtlasImage.h"

#include "loader/ImageTint.h"

#include <QQuickWindow>
#include <QSGImageNode>

AtlasImage::AtlasImage(const QImage &image, QQuickItem *parent) : QQuickItem(parent), _image(image)
{
    setFlag(ItemHasContents, true);
    setImplicitSize(image.width(), image.height());
    setSize(QSizeF(image.width(), image.height()));
}

void AtlasImage::setTint(const QColor &tint)
{
    if (tint == _tint)
        return;
    _tint = tint;
    _textureDirty = true;
    update();
    Q_EMIT tintChanged();
}

QImage AtlasImage::shownImage() const
{
    return _tint.isValid() ? ImageTint::multiply(_image, _tint) : _image;
}

QSGNode *AtlasImage::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    if (_image.isNull() || width() <= 0 || height() <= 0) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!node) {
        node = window()->createImageNode();
        // The node deletes its old texture when a new one is set.
        node->setOwnsTexture(true);
        // A fresh node has no texture yet, even if the tint has not changed.
        _textureDirty = true;
    }
    if (_textureDirty) {
        node->setTexture(window()->createTextureFromImage(shownImage()));
        _textureDirty = false;
    }
    node->setFiltering(QSGTexture::Linear);
    node->setRect(boundingRect());
    return node;
}
