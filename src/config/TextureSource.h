#pragma once

#include <QString>
#include <QVariant>

// What the registry needs of the icon atlas for its name lookup (the atlas itself lives in the UI library).
class TextureSource
{
public:
    virtual ~TextureSource() = default;
    // The texture of the given id (a QImage in a QVariant); invalid when the id is unknown.
    virtual QVariant textureById(const QString &id) const = 0;
};
