#include "platform/desktop/DesktopNativeDialogs.h"

DesktopNativeDialogs::DesktopNativeDialogs(QObject *parent) : NativeDialogs(parent) {}

void DesktopNativeDialogs::showAlert(int, const QString &, const QString &, const QString &,
                                     const QStringList &)
{
}

void DesktopNativeDialogs::showTextInput(int, const QString &, const QString &, const QString &,
                                         const QStringList &)
{
}

void DesktopNativeDialogs::showToast(const QString &, int) {}
