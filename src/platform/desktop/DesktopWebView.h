#pragma once

#include "platform/EmbeddedWebView.h"

#include <QPointer>

class QQuickItem;

// The embedded web view on the desktop: the web engine's view as an item on the app's window, above the
// 2D root and the 3D view and below the dialog layer.
class DesktopWebView : public EmbeddedWebView
{
    Q_OBJECT
public:
    explicit DesktopWebView(QObject *parent = nullptr);
    ~DesktopWebView() override;

    void setRect(const QRectF &windowRect) override;
    void attach() override;
    void load(const QUrl &url) override;
    bool canGoBack() const override;
    void goBack() override;

    // The engine's view item (nullptr when it could not be made); tests read its page from it.
    QQuickItem *item() const { return _item; }

private:
    QPointer<QQuickItem> _item;
};
