/*
 * Raises the scanner's message box again if it is still active when the delay ends; the model is
 * read then, not when schedule() is called.
 */
#include "screens/MainScreenDialogCheck.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/KitTime.h"

#include <QCoreApplication>
#include <QVariantMap>

void MainScreenDialogCheck::checkDialog()
{
    const auto &messagebox = DynamicConfig::instance()->scannerData().messagebox;
    if (!messagebox || !messagebox->active)
        return;
    // The event carries its own copy of the record.
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::DIALOG_SHOW_DIALOG,
        QVariantMap{{QStringLiteral("messagebox"), QVariant::fromValue(*messagebox)}});
}

void MainScreenDialogCheck::schedule()
{
    KitTime::delayedCall(DELAY_SECONDS, QCoreApplication::instance(), &MainScreenDialogCheck::checkDialog);
}
