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
    void setNavigationFilter(std::function<bool(const QUrl &)> allow) override;
    void setZoomFactor(double factor) override;
    void showMessage(const QString &text) override;

    // The engine's view item (nullptr when it could not be made); tests read its page from it.
    QQuickItem *item() const { return _item; }

    // From the look: a load of `url` started, stopped, succeeded or failed (the view's own numbers).
    Q_INVOKABLE void reportLoad(const QUrl &url, int status, const QString &error);

private:
    void preparePage();

    QPointer<QQuickItem> _item;
    std::function<bool(const QUrl &)> _allow;
    double _zoom = 1;
    // The navigation last stopped here: its failure is ours, not the page's.
    QUrl _refused;
    // While a message is on its way in, its own address is not a navigation of the page.
    bool _messageLoading = false;
};
