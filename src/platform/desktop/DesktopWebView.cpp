#include "platform/desktop/DesktopWebView.h"

#include "platform/desktop/AppWindow.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtWebView>

namespace
{
// Above the 2D root and the 3D view, below the desktop's dialog layer.
constexpr qreal kViewZ = 1e5;
const QUrl kViewUrl(QStringLiteral("qrc:/qv/platform/desktop/DesktopWebView.qml"));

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
    // The engine starts with the first view, here on the GUI thread: left to the view's QML module it
    // may start on the thread that loads the module, which it refuses.
    static const bool engineStarted = [] {
        QtWebView::initialize();
        return true;
    }();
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
