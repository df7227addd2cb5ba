/*
 * Gives the kit's Atlas two callbacks, one for a texture's size by name and one that creates a
 * display item by name.
 */
#include "viewcontroller/RegistryAtlas.h"

#include "config/DynamicConfig.h"
#include "kit/Atlas.h"
#include "loader/AtlasImage.h"
#include "loader/IconAtlas.h"

#include <QImage>

void RegistryAtlas::install()
{
    Atlas::setSource({
        [](const QString &name) {
            return QSizeF(DynamicConfig::instance()->getTextureByName(name).value<QImage>().size());
        },
        [](const QString &itemName) -> QQuickItem * {
            const auto *atlas = qobject_cast<IconAtlas *>(
                DynamicConfig::instance()->object(QStringLiteral("imageDataPackage")));
            // A missing object, or one of another type, casts to null and yields no item.
            return atlas ? atlas->createDisplayObject(itemName) : nullptr;
        },
    });
}
