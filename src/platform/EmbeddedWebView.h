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
};
