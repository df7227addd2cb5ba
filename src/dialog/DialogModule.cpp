/*
 * Turns bus events and direct calls into native dialogs, then sorts the close notices by dialog
 * id. An alert's record is kept in _currentDialog, because the close notice brings only a button
 * number and the label behind it decides what happens: an answer goes into the shared scanner
 * model and is announced on the bus, while other labels change the screen. Confirm questions and
 * the label input take their own paths and leave the model alone. init() has to run first, since
 * nothing is shown while _dialogs is null.
 */
#include "dialog/DialogModule.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/GlobalEvent.h"
#include "events/ScreenId.h"
#include "locale/LocaleText.h"
#include "platform/NativeDialogs.h"

#include <utility>

DialogModule::DialogModule(QObject *parent) : QObject(parent) {}

void DialogModule::init()
{
    _dialogs = NativeDialogs::instance();
    // The unique connection, like the bus's check for known pairs, lets init() run again without
    // handling a close twice.
    if (_dialogs)
        connect(_dialogs, &NativeDialogs::dialogClosed, this, &DialogModule::dialogClosed_Handler,
                Qt::UniqueConnection);

    auto *bus = GlobalEventDispatcher::instance();
    bus->addEventListener(GlobalEvent::DIALOG_SHOW_DIALOG_INPUT, this,
                          &DialogModule::dialogShowDialogInput_Handler);
    bus->addEventListener(GlobalEvent::DIALOG_SHOW_TOAST, this, &DialogModule::dialogShowToast_Handler);
    bus->addEventListener(GlobalEvent::DIALOG_SHOW_DIALOG, this, &DialogModule::dialogShowDialog_Handler);
}

void DialogModule::showDialog(const QString &, const QString &, const QStringList &, const QString &,
                              const MessageboxRecord &data)
{
    showAlert(DIRECT_ALERT_ID, data);
}

void DialogModule::showToast(const QString &text, int length)
{
    if (_dialogs)
        _dialogs->showToast(text, length);
}

void DialogModule::closeDialog()
{
    _closing = true;
}

void DialogModule::confirm(const QString &title, const QString &message, QObject *context,
                           std::function<void()> onOk)
{
    _confirmContext = context;
    _onConfirm = std::move(onOk);
    if (_dialogs)
        _dialogs->showAlert(CONFIRM_DIALOG_ID, title, message, QStringLiteral("Cancel"),
                            {QStringLiteral("OK")});
}

void DialogModule::dialogShowDialog_Handler(GlobalEvent &event)
{
    const QVariant record = event.value(QStringLiteral("messagebox"));
    if (!record.canConvert<MessageboxRecord>())
        return; // a sender's fault; there is nothing to show
    showAlert(BUS_ALERT_ID, record.value<MessageboxRecord>());
}

void DialogModule::dialogShowToast_Handler(GlobalEvent &event)
{
    showToast(event.value(QStringLiteral("msg")).toString(), BUS_TOAST_LENGTH);
}

void DialogModule::dialogShowDialogInput_Handler(GlobalEvent &)
{
    _closing = false;
    if (_dialogs)
        _dialogs->showTextInput(INPUT_DIALOG_ID, localeText(QStringLiteral("LABEL_DIALOG_LABELNAME_INPUT")),
                                localeText(QStringLiteral("LABEL_DIALOG_LABELPROMPT_INPUT")),
                                QStringLiteral("Cancel"), {QStringLiteral("OK")});
}

void DialogModule::showAlert(int dialogId, const MessageboxRecord &record)
{
    // A mark left by closeDialog() when no alert was open would otherwise swallow the close of
    // this new one.
    _closing = false;
    _currentDialog = record;
    if (_dialogs)
        _dialogs->showAlert(dialogId, record.typ, record.msg, QString(), record.buttons);
}

void DialogModule::dialogClosed_Handler(int dialogId, int button, const QString &text)
{
    if (dialogId == CONFIRM_DIALOG_ID) {
        // The callback is taken out before it runs, so it may call confirm() itself without its
        // new question being wiped. Cancel drops it too.
        const auto onOk = std::exchange(_onConfirm, {});
        if (button == 1 && onOk && _confirmContext)
            onOk();
        return;
    }
    if (dialogId == INPUT_DIALOG_ID) {
        GlobalEventDispatcher::instance()->dispatchEvent(
            GlobalEvent::DIALOG_CLOSE_DIALOG_INPUT,
            QVariantMap{{QStringLiteral("show"), button == 1}, {QStringLiteral("text"), text}});
        return;
    }
    alertClosed(button);
}

void DialogModule::alertClosed(int button)
{
    // The mark covers one close only: it is cleared here, and the button pressed has no effect.
    if (_closing) {
        _closing = false;
        return;
    }
    if (!_currentDialog)
        return;
    // Buttons count from 1. With the labels "yes" and "no", button 2 reads index 1, "no"; button 0
    // reads index -1, for which value() gives an empty text, and the close ends below.
    const QString label = _currentDialog->buttons.value(button - 1);
    if (label.isEmpty())
        return;

    ScannerData &data = DynamicConfig::instance()->scannerData();
    auto *bus = GlobalEventDispatcher::instance();

    // Emptied first, so that a label which only changes the screen, or one not listed here, cannot
    // send an earlier answer again.
    data.answer = QString();
    if (label == QLatin1String("ok") || label == QLatin1String("yes") || label == QLatin1String("ignore")) {
        data.answer = QStringLiteral("ignore");
    } else if (label == QLatin1String("no") || label == QLatin1String("abort")) {
        data.answer = QStringLiteral("abort");
    } else if (label == QLatin1String("retry")) {
        // A number, unlike the other answers; as text it is "3", so it passes the check for an
        // empty answer below.
        data.answer = 3;
    } else if (label == localeText(QStringLiteral("LABEL_BTN_SEND_REPORT"))) {
        // Opening the report answers nothing, so the question stays marked as open.
        if (data.messagebox)
            data.messagebox->active = true;
        BusRequests::changeNavigatorScreen(ScreenId::bugreportScreen);
    } else if (label == localeText(QStringLiteral("LABEL_VIEWFLAT"))) {
        BusRequests::changeNavigatorScreen(ScreenId::flatviewScreen);
    } else if (label == localeText(QStringLiteral("LABEL_VIEW360"))) {
        BusRequests::changeNavigatorScreen(ScreenId::panoramaScreen);
    }

    if (data.answer.toString().isEmpty())
        return;
    // Cleared before the dispatch, because listeners run inside that call and would still see the
    // question as open.
    if (data.messagebox)
        data.messagebox->active = false;
    bus->dispatchEvent(GlobalEvent::SCANNER_SEND_ANSWER);
}
