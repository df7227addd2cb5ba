#pragma once

#include <QObject>
#include <QRectF>
#include <QUrl>

#include <functional>
#include <memory>

// The platform's embedded web view: a native view laid over the GPU-drawn UI and placed by a rectangle in
// window pixels, so its owner moves it whenever the UI under it moves. Deleting it takes it off the window.
class EmbeddedWebView : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<EmbeddedWebView *()>;

    using QObject::QObject;

    // A new view, or nullptr when the platform has none.
    static std::unique_ptr<EmbeddedWebView> create();
    static void setFactory(Factory factory);

    virtual void setRect(const QRectF &windowRect) = 0;
    // Puts the view on the app's window, above everything the UI draws.
    virtual void attach() = 0;
    virtual void load(const QUrl &url) = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    // A navigation that the shown page starts (a link, a redirect, a script) is followed only when
    // `allow` says so; a link to a "javascript:" address is never followed.
    virtual void setNavigationFilter(std::function<bool(const QUrl &)> allow) = 0;
    // Pages are drawn `factor` times their own size.
    virtual void setZoomFactor(double factor) = 0;
    // A plain text in place of a page.
    virtual void showMessage(const QString &text) = 0;

Q_SIGNALS:
    // A page the view was asked for, or led to, could not be loaded.
    void loadFailed(const QUrl &url);
    // The filter refused a navigation to `url`; the view stays where it was.
    void navigationRefused(const QUrl &url);
};
