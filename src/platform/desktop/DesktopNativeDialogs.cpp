/*
 * Draws alerts, text inputs and toasts with a QML layer placed in the app's window. Every request
 * becomes a closure that whenShown queues and flush runs once ensureLayer has a layer; until then
 * a timer retries, so requests made before the window exists are kept in order. The layer's closed
 * signal comes back through layerClosed as dialogClosed. A change of window brings a new layer at
 * the next request.
 */
#include "platform/desktop/DesktopNativeDialogs.h"

#include "platform/desktop/AppWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace
{
// Above every other child of the window's content item: the 2D root and the 3D view.
constexpr qreal kLayerZ = 1e6;
const QUrl kLayerUrl(QStringLiteral("qrc:/qv/platform/desktop/DesktopDialogLayer.qml"));
} // namespace

DesktopNativeDialogs::DesktopNativeDialogs(QObject *parent) : NativeDialogs(parent)
{
    _windowWatch.setInterval(50);
    connect(&_windowWatch, &QTimer::timeout, this, &DesktopNativeDialogs::flush);
}

DesktopNativeDialogs::~DesktopNativeDialogs()
{
    // The layer's parent is the window's content item, while its QML engine is a child of this
    // object; deleting the layer here makes it go before the engine.
    delete _layer;
}

void DesktopNativeDialogs::showAlert(int dialogId, const QString &title, const QString &message,
                                     const QString &cancelLabel, const QStringList &otherLabels)
{
    open(dialogId, title, message, cancelLabel, otherLabels, false);
}

void DesktopNativeDialogs::showTextInput(int dialogId, const QString &title, const QString &message,
                                         const QString &cancelLabel, const QStringList &otherLabels)
{
    open(dialogId, title, message, cancelLabel, otherLabels, true);
}

void DesktopNativeDialogs::showToast(const QString &text, int length)
{
    const int duration = toastDuration(length);
    whenShown([text, duration](QQuickItem *layer) {
        QMetaObject::invokeMethod(layer, "openToast", Q_ARG(QVariant, text), Q_ARG(QVariant, duration));
    });
}

bool DesktopNativeDialogs::toastCovers(QPointF windowPoint) const
{
    if (!_layer)
        return false;
    const auto *toast = _layer->findChild<QQuickItem *>(QStringLiteral("toast"));
    return toast && toast->isVisible() && toast->contains(toast->mapFromScene(windowPoint));
}

int DesktopNativeDialogs::toastDuration(int length)
{
    // Length 1 gives 1850 ms and is raised to 2000, length 10 gives 5000, length 13 gives 6050 and
    // is cut to 6000.
    return qBound(2000, 1500 + 350 * length, 6000);
}

void DesktopNativeDialogs::open(int dialogId, const QString &title, const QString &message,
                                const QString &cancelLabel, const QStringList &otherLabels, bool withInput)
{
    // The cancel button is number 0 and comes first; the others count from 1.
    QVariantList buttons;
    // The number is what the close notice reports, the position is the place in the list: a cancel
    // button and two others get numbers 0, 1, 2; without the cancel button the two are numbers 1,
    // 2 at positions 0, 1.
    const auto add = [&buttons](const QString &text, int number) {
        buttons.append(QVariantMap{{QStringLiteral("text"), text},
                                   {QStringLiteral("number"), number},
                                   {QStringLiteral("position"), buttons.size()}});
    };
    if (!cancelLabel.isEmpty())
        add(cancelLabel, 0);
    for (qsizetype i = 0; i < otherLabels.size(); ++i)
        add(otherLabels[i], int(i) + 1);
    if (buttons.isEmpty())
        add(QStringLiteral("OK"), 1); // an alert without buttons could never be closed

    whenShown([=](QQuickItem *layer) {
        QVariant alert;
        QMetaObject::invokeMethod(layer, "openAlert", Q_RETURN_ARG(QVariant, alert),
                                  Q_ARG(QVariant, dialogId), Q_ARG(QVariant, title), Q_ARG(QVariant, message),
                                  Q_ARG(QVariant, buttons), Q_ARG(QVariant, withInput));
    });
}

void DesktopNativeDialogs::whenShown(std::function<void(QQuickItem *)> call)
{
    _pending.append(std::move(call));
    flush();
}

void DesktopNativeDialogs::flush()
{
    if (!ensureLayer()) {
        if (!_pending.isEmpty())
            _windowWatch.start();
        return;
    }
    _windowWatch.stop();
    // The queue is emptied before the calls run, so one that asks for another dialog appends to a
    // new list and not to the one being walked.
    const auto calls = std::exchange(_pending, {});
    for (const auto &call : calls)
        call(_layer);
}

bool DesktopNativeDialogs::ensureLayer()
{
    QQuickWindow *window = AppWindow::window();
    if (!window)
        return false;
    if (_layer && _window == window)
        return true;
    delete _layer;
    if (!_engine)
        _engine = new QQmlEngine(this);
    QQmlComponent component(_engine, kLayerUrl);
    auto *layer = qobject_cast<QQuickItem *>(component.create());
    if (!layer) {
        qWarning() << "DesktopNativeDialogs:" << component.errorString();
        return false;
    }
    // Owned by the window like its other items, so it goes with the window's scene graph.
    layer->setParent(window->contentItem());
    // setParent settles only ownership; without a parent item the layer would not be drawn.
    layer->setParentItem(window->contentItem());
    layer->setZ(kLayerZ);
    // The signal is declared in QML and has no C++ member to point to, so the connection is made
    // by name.
    connect(layer, SIGNAL(closed(int, int, QString)), this, SLOT(layerClosed(int, int, QString)));
    _layer = layer;
    _window = window;
    return true;
}

void DesktopNativeDialogs::layerClosed(int dialogId, int button, const QString &text)
{
    Q_EMIT dialogClosed(dialogId, button, text);
}
