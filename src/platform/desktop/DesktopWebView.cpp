#include "platform/desktop/DesktopWebView.h"

#include "platform/desktop/AppWindow.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace
{
// Above the 2D root and the 3D view, below the desktop's dialog layer.
constexpr qreal kViewZ = 1e5;
const QUrl kViewUrl(QStringLiteral("qrc:/qv/platform/desktop/DesktopWebView.qml"));

// The web view library is not linked: once loaded, it loads the web engine (a quarter of a second and
// tens of MiB) before the first screen could be drawn. It is loaded with the first view instead, here on
// the GUI thread: left to the view's QML module, the engine may start on the thread that loads the
// module, which it refuses.
bool startEngine()
{
    QLibrary library(QStringLiteral("Qt6WebView"), 6);
    using Initialize = void (*)();
    const auto initialize = reinterpret_cast<Initialize>(library.resolve("_ZN9QtWebView10initializeEv"));
    if (!initialize) {
        qWarning() << "DesktopWebView: no web view:" << library.errorString();
        return false;
    }
    initialize();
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
    _item = qobject_cast<QQuickItem *>(component.create());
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
