#include "kit/Atlas.h"

#include "config/DynamicConfig.h"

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
