/*
 * Stands in for the platform's dialogs: each show call only appends an entry to one list, in call
 * order, and nothing is displayed. A test reads the dialog id from that list and passes it to
 * close(), which emits the notice that the dialog service waits for.
 */
#pragma once

#include "platform/NativeDialogs.h"

#include <QList>

// Records what the dialog service asks the platform to show; tests close dialogs by emitting the notice.
class FakeNativeDialogs : public NativeDialogs
{
    Q_OBJECT
public:
    struct Shown {
        QString kind; // "alert", "input" or "toast"
        int dialogId = 0;
        QString title, message, cancelLabel;
        QStringList otherLabels;
        // Only a toast sets this; alerts and inputs store 0.
        int length = 0;
    };

    void showAlert(int dialogId, const QString &title, const QString &message, const QString &cancelLabel,
                   const QStringList &otherLabels) override
    {
        shown.append({QStringLiteral("alert"), dialogId, title, message, cancelLabel, otherLabels, 0});
    }
    void showTextInput(int dialogId, const QString &title, const QString &message, const QString &cancelLabel,
                       const QStringList &otherLabels) override
    {
        shown.append({QStringLiteral("input"), dialogId, title, message, cancelLabel, otherLabels, 0});
    }
    void showToast(const QString &text, int length) override
    {
        // A toast has no id, title or buttons: its text goes into the message field and its id is
        // 0.
        shown.append({QStringLiteral("toast"), 0, QString(), text, QString(), {}, length});
    }

    // The id is not looked up in the list and the entry stays there, so a test can also send a
    // notice for a dialog that was not shown.
    void close(int dialogId, int button, const QString &text = QString())
    {
        Q_EMIT dialogClosed(dialogId, button, text);
    }

    QList<Shown> shown;
};
