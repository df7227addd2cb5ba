#include "platform/desktop/DesktopMailComposer.h"

#include "platform/AppSettings.h"

DesktopMailComposer::DesktopMailComposer(QObject *parent) : MailComposer(parent) {}

bool DesktopMailComposer::isAvailable() const
{
    return AppSettings::current().mailComposer;
}

void DesktopMailComposer::compose(const QString &, const QString &, const QString &, const QString &,
                                  const QString &, const QList<Attachment> &, bool)
{
}
