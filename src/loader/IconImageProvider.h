#pragma once

#include <QQuickImageProvider>

// Serves atlas items to QML as "image://icon/<name>?tint=RRGGBB", colours multiplied by the tint.
class IconImageProvider : public QQuickImageProvider
{
public:
    IconImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
