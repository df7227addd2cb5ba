#include "loader/IconImageProvider.h"

IconImageProvider::IconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage IconImageProvider::requestImage(const QString &, QSize *, const QSize &)
{
    return QImage();
}
