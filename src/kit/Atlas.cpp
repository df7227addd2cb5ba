#include "kit/Atlas.h"

#include "config/DynamicConfig.h"
#include "loader/AtlasImage.h"
#include "loader/IconAtlas.h"

#include <QImage>

QSizeF Atlas::textureSize(const QString &name)
{
    return DynamicConfig::instance()->getTextureByName(name).value<QImage>().size();
}

QString Atlas::url(const QString &name, QColor tint)
{
    QString address = QStringLiteral("image://icon/") + name;
    if (tint.isValid())
        address += QStringLiteral("?tint=") + tint.name(QColor::HexRgb).mid(1).toUpper();
    return address;
}

QQuickItem *Atlas::displayObject(const QString &itemName)
{
    const auto *atlas =
        qobject_cast<IconAtlas *>(DynamicConfig::instance()->object(QStringLiteral("imageDataPackage")));
    if (!atlas)
        return new QQuickItem;
    return atlas->createDisplayObject(itemName);
}
