#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

// The platform's own dialogs: alerts with a list of buttons, toasts and a text-input alert. A mobile
// build backs this with the system's dialogs; the desktop draws them in the app's window.
class NativeDialogs : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static NativeDialogs *instance();
    static void setInstance(NativeDialogs *dialogs);

    // Shows an alert; an empty cancel label means no cancel button. The cancel button, when there is
    // one, comes first and is number 0; the other buttons are numbered from 1 in the order given.
    virtual void showAlert(int dialogId, const QString &title, const QString &message,
                           const QString &cancelLabel, const QStringList &otherLabels) = 0;
    // Like showAlert, with one text field whose content comes back in the close notice.
    virtual void showTextInput(int dialogId, const QString &title, const QString &message,
                               const QString &cancelLabel, const QStringList &otherLabels) = 0;
    // `length` is the caller's length value, handed over as it stands.
    virtual void showToast(const QString &text, int length) = 0;
    // Whether a toast drawn in the app's window covers this point (window pixels): a press there is not
    // meant for what lies below, though the toast itself takes none. The system's toasts lie outside it.
    virtual bool toastCovers(QPointF) const { return false; }

Q_SIGNALS:
    // `button` is the pressed button's number as showAlert gives it: 0 for the cancel button and for
    // an alert dismissed without a button, from 1 for the others.
    void dialogClosed(int dialogId, int button, const QString &text);
};
