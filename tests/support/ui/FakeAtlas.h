#pragma once

#include "config/TextureSource.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>

// An icon atlas of blank textures of given sizes, published in the registry as the real one would be.
class FakeAtlas : public QObject, public TextureSource
{
    Q_OBJECT
public:
    explicit FakeAtlas(const QHash<QString, QSize> &sizes);
    ~FakeAtlas() override;
    QVariant textureById(const QString &id) const override;

    // The atlas sizes of the drawings the styles use, at a given layout factor.
    static QHash<QString, QSize> styleTextures(double scale);

private:
    QHash<QString, QImage> _textures;
};
