#pragma once

#include "platform/NativeDialogs.h"

// Alerts, toasts and the text-input alert drawn in a top layer of the app's window.
class DesktopNativeDialogs : public NativeDialogs
{
    Q_OBJECT
public:
    explicit DesktopNativeDialogs(QObject *parent = nullptr);

    void showAlert(int dialogId, const QString &title, const QString &message, const QString &cancelLabel,
                   const QStringList &otherLabels) override;
    void showTextInput(int dialogId, const QString &title, const QString &message, const QString &cancelLabel,
                       const QStringList &otherLabels) override;
    void showToast(const QString &text, int length) override;
};
