#pragma once

#include "config/ScannerRecords.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GlobalEvent;
class NativeDialogs;

// Shows alerts, toasts and the label-name input through the platform's native dialogs, and turns the
// pressed button into an answer for the scanner or a change of screen.
class DialogModule : public QObject
{
    Q_OBJECT
public:
    // The ids tell the close notices apart.
    static constexpr int BUS_ALERT_ID = 777;
    static constexpr int DIRECT_ALERT_ID = 888;
    static constexpr int INPUT_DIALOG_ID = 999;
    static constexpr int CONFIRM_DIALOG_ID = 666;
    // Bus toasts all get this length value, whatever their text.
    static constexpr int BUS_TOAST_LENGTH = 1;

    explicit DialogModule(QObject *parent = nullptr);

    void init();
    // `otherLabels` and `cancelLabel` are kept for the callers' sake; the buttons come from `data`.
    void showDialog(const QString &title, const QString &message, const QStringList &otherLabels,
                    const QString &cancelLabel, const MessageboxRecord &data);
    void showToast(const QString &text, int length);
    // Only marks the next close of an alert as one to ignore: the box was settled elsewhere.
    void closeDialog();
    // Asks the operator with "Cancel" and "OK"; `onOk` runs on OK while `context` lives. A new question
    // replaces one still open.
    void confirm(const QString &title, const QString &message, QObject *context, std::function<void()> onOk);

private:
    void dialogShowDialog_Handler(GlobalEvent &event);
    void dialogShowToast_Handler(GlobalEvent &event);
    void dialogShowDialogInput_Handler(GlobalEvent &event);
    void dialogClosed_Handler(int dialogId, int button, const QString &text);

    void showAlert(int dialogId, const MessageboxRecord &record);
    void alertClosed(int button);

    QPointer<NativeDialogs> _dialogs;
    std::optional<MessageboxRecord> _currentDialog;
    QPointer<QObject> _confirmContext;
    std::function<void()> _onConfirm;
    bool _closing = false;
};
