#pragma once

#include "platform/desktop/DesktopNativeDialogs.h"

#include <QList>
#include <QStringList>

// The platform's dialogs as the desktop draws them, with a record of what they were asked to show.
class WatchedDialogs : public DesktopNativeDialogs
{
public:
    struct Alert {
        int id;
        QString title, message;
        QStringList buttons;
    };
    QList<Alert> alerts;
    QStringList toasts;

    void showAlert(int dialogId, const QString &title, const QString &message, const QString &cancelLabel,
                   const QStringList &otherLabels) override;
    void showToast(const QString &text, int length) override;
    // A new one as the app's dialogs, kept by the application.
    static WatchedDialogs *install();
    // The drawn button of the open alert that carries this label.
    QQuickItem *button(const QString &label) const;
};
