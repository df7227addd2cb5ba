#include "dialog/DialogModule.h"

DialogModule::DialogModule(QObject *parent) : QObject(parent) {}

void DialogModule::init() {}

void DialogModule::showDialog(const QString &, const QString &, const QStringList &, const QString &,
                              const MessageboxRecord &)
{
}

void DialogModule::showToast(const QString &, int) {}

void DialogModule::closeDialog() {}
