/*
 * Answers an image request by a registry lookup, an optional resize and a tint, in that order; a
 * name without an image ends early with a null image.
 */
#include "loader/IconImageProvider.h"

#include "config/DynamicConfig.h"
#include "loader/ImageTint.h"

#include <QUrlQuery>

IconImageProvider::IconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage IconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Without a "?" the index is -1, and left(-1) returns the whole id.
    const qsizetype query = id.indexOf(QLatin1Char('?'));
    const QString name = id.left(query);
    QColor tint;
    if (query >= 0) {
        const QString hex = QUrlQuery(id.mid(query + 1)).queryItemValue(QStringLiteral("tint"));
        // Any other length leaves the tint invalid, so multiply keeps the colours.
        if (hex.size() == 6)
            tint = QColor(QLatin1Char('#') + hex);
    }
    QImage image = DynamicConfig::instance()->getTextureByName(name).value<QImage>();
    if (size)
        *size = image.size();
    // A null image has height 0, which would be a divisor below.
    if (image.isNull())
        return image;
    // One side of 0 asks for that side to follow the image's proportions.
    if (requestedSize.width() > 0 || requestedSize.height() > 0) {
        QSize target = requestedSize;
        // A 200 x 100 image asked for at 50 x 0 becomes 50 x 25; qMax keeps a very thin side from
        // reaching 0.
        if (target.width() <= 0)
            target.setWidth(qMax(1, image.width() * target.height() / image.height()));
        if (target.height() <= 0)
            target.setHeight(qMax(1, image.height() * target.width() / image.width()));
        if (target != image.size())
            image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return ImageTint::multiply(image, tint);
}
