#pragma once

#include <QQuickImageProvider>

// Serves atlas textures to QML as "image://icon/<drawing name>?tint=RRGGBB", found by the registry's
// lookup by name; the tint multiplies the colours (none: the texture's own colours). Requests run on the
// GUI thread (the Image elements using it are not asynchronous), as the registry must.
class IconImageProvider : public QQuickImageProvider
{
public:
    IconImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
