#pragma once

#include "platform/NativeDialogs.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <functional>

class QQmlEngine;

// Alerts, toasts and the text-input alert drawn in a top layer of the app's window, above the 2D UI and
// the 3D view. Nothing blocks: the close notice comes when the operator presses a button (mouse, touch,
// Enter) or dismisses the alert (Escape). Requests made before the window exists wait for it.
class DesktopNativeDialogs : public NativeDialogs
{
    Q_OBJECT
public:
    explicit DesktopNativeDialogs(QObject *parent = nullptr);
    ~DesktopNativeDialogs() override;

    void showAlert(int dialogId, const QString &title, const QString &message, const QString &cancelLabel,
                   const QStringList &otherLabels) override;
    void showTextInput(int dialogId, const QString &title, const QString &message, const QString &cancelLabel,
                       const QStringList &otherLabels) override;
    void showToast(const QString &text, int length) override;
    bool toastCovers(QPointF windowPoint) const override;

    // How long a toast of a length value stays, in ms: longer values stay longer, within bounds a
    // reader finds comfortable.
    static int toastDuration(int length);

    // The layer once it is in a window (for tests and screenshots).
    QQuickItem *layer() const { return _layer; }

private Q_SLOTS:
    void layerClosed(int dialogId, int button, const QString &text);

private:
    void open(int dialogId, const QString &title, const QString &message, const QString &cancelLabel,
              const QStringList &otherLabels, bool withInput);
    void whenShown(std::function<void(QQuickItem *layer)> call);
    void flush();
    bool ensureLayer();

    QQmlEngine *_engine = nullptr;
    QPointer<QQuickItem> _layer;
    QPointer<QQuickWindow> _window;
    QList<std::function<void(QQuickItem *)>> _pending;
    QTimer _windowWatch;
};
