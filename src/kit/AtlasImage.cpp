/*
 * Takes its implicit size from the atlas once, at construction, so a Source set later does not
 * resize it.
 */
#include "kit/AtlasImage.h"

#include "kit/Atlas.h"

AtlasImage::AtlasImage(const QString &name, QColor tint)
    : KitControl(ControlKind::None), _name(name), _tint(tint)
{
    const QSizeF size = Atlas::textureSize(name);
    setImplicitSize(size.width(), size.height());
}

QString AtlasImage::source() const
{
    return Atlas::url(_name, _tint);
}
