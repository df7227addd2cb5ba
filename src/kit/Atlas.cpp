/*
 * Holds the single Source set by the app and forwards lookups to it, with a fallback for a
 * callback that is not set.
 */
#include "kit/Atlas.h"

#include <QQuickItem>

namespace
{
Atlas::Source &source()
{
    static Atlas::Source s;
    return s;
}
} // namespace

void Atlas::setSource(Source source)
{
    ::source() = std::move(source);
}

QSizeF Atlas::textureSize(const QString &name)
{
    return source().textureSize ? source().textureSize(name) : QSizeF();
}

QString Atlas::url(const QString &name, QColor tint)
{
    // The colour's name is "#ff0000" for red; the "#" is cut off, as it would start a URL
    // fragment, which leaves "?tint=FF0000". Alpha is not carried.
    QString address = QStringLiteral("image://icon/") + name;
    if (tint.isValid())
        address += QStringLiteral("?tint=") + tint.name(QColor::HexRgb).mid(1).toUpper();
    return address;
}

QQuickItem *Atlas::displayObject(const QString &itemName)
{
    QQuickItem *item = source().displayObject ? source().displayObject(itemName) : nullptr;
    return item ? item : new QQuickItem;
}
