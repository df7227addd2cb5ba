#include "platform/desktop/DesktopWebView.h"

#include "platform/desktop/AppWindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibrary>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

namespace
{
// Above the 2D root and the 3D view, below the desktop's dialog layer.
constexpr qreal kViewZ = 1e5;
const QUrl kViewUrl(QStringLiteral("qrc:/qv/platform/desktop/DesktopWebView.qml"));

// The web engine starts with the first view, on the GUI thread (left to the view's QML module it may start
// on the thread that loads the module, which it refuses), from the module beside the binary that links
// the web view library.
bool startEngine()
{
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/qv-webview-start"));
    using Start = void (*)();
    const auto start = reinterpret_cast<Start>(module.resolve("qvStartWebView"));
    if (!start) {
        qWarning() << "DesktopWebView: no web view:" << module.errorString();
        return false;
    }
    start();
    return true;
}

QQmlEngine *viewEngine()
{
    static QPointer<QQmlEngine> engine;
    if (!engine)
        engine = new QQmlEngine(QCoreApplication::instance());
    return engine;
}
} // namespace

DesktopWebView::DesktopWebView(QObject *parent) : EmbeddedWebView(parent)
{
    static const bool engineStarted = startEngine();
    Q_UNUSED(engineStarted);
    QQmlComponent component(viewEngine(), kViewUrl);
    _item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("control"), QVariant::fromValue<QObject *>(this)}}));
    if (!_item)
        qWarning() << "DesktopWebView:" << component.errorString();
}

DesktopWebView::~DesktopWebView()
{
    delete _item;
}

void DesktopWebView::setRect(const QRectF &windowRect)
{
    if (!_item)
        return;
    _item->setPosition(windowRect.topLeft());
    _item->setSize(windowRect.size());
}

void DesktopWebView::attach()
{
    QQuickWindow *window = AppWindow::window();
    if (!_item || !window)
        return;
    _item->setParentItem(window->contentItem());
    _item->setZ(kViewZ);
}

void DesktopWebView::load(const QUrl &url)
{
    if (_item)
        _item->setProperty("url", url);
}

bool DesktopWebView::canGoBack() const
{
    return _item && _item->property("canGoBack").toBool();
}

void DesktopWebView::goBack()
{
    if (_item)
        QMetaObject::invokeMethod(_item, "goBack");
}

void DesktopWebView::setNavigationFilter(std::function<bool(const QUrl &)> allow)
{
    _allow = std::move(allow);
}

void DesktopWebView::setZoomFactor(double factor)
{
    _zoom = factor > 0 ? factor : 1;
    preparePage();
}

void DesktopWebView::showMessage(const QString &text)
{
    if (!_item)
        return;
    _messageLoading = true;
    const QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                       "<body style=\"font-family: Roboto, sans-serif; color: #727374; "
                       "margin: 16px\"><p>%1</p></body></html>")
            .arg(text.toHtmlEscaped());
    QMetaObject::invokeMethod(_item, "loadHtml", Q_ARG(QString, html), Q_ARG(QUrl, QUrl()));
}

void DesktopWebView::reportLoad(const QUrl &url, int status, const QString &error)
{
    // The web view's load states, in its own order.
    enum { Started, Stopped, Succeeded, Failed };
    switch (status) {
    case Started:
        if (_messageLoading || !_allow || _allow(url))
            return;
        // The view has no veto on a navigation: it is stopped as it starts, and the page stays.
        _refused = url;
        QMetaObject::invokeMethod(_item, "stop");
        Q_EMIT navigationRefused(url);
        return;
    case Succeeded:
        _messageLoading = false;
        preparePage();
        return;
    case Failed:
        if (std::exchange(_messageLoading, false) || url == _refused)
            return;
        qWarning() << "DesktopWebView: cannot load" << url.toDisplayString() << error;
        Q_EMIT loadFailed(url);
        return;
    default:
        return;
    }
}

void DesktopWebView::preparePage()
{
    if (!_item)
        return;
    // The engine of this view has no zoom of its own and lets a link run a "javascript:" address: both are
    // set on every page it shows.
    const QString script =
        QStringLiteral("document.documentElement.style.zoom = '%1';"
                       "if (!window.qvLinkGuard) {"
                       "  window.qvLinkGuard = function (e) {"
                       "    var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;"
                       "    if (a && /^\\s*javascript:/i.test(a.getAttribute('href'))) {"
                       "      e.preventDefault(); e.stopImmediatePropagation(); }"
                       "  };"
                       "  ['click', 'auxclick'].forEach(function (t) {"
                       "    window.addEventListener(t, window.qvLinkGuard, true); });"
                       "}")
            .arg(_zoom);
    QMetaObject::invokeMethod(_item, "runJavaScript", Q_ARG(QString, script));
}
