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
