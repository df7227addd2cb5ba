/*
 * Records each alert and toast, then passes it on to the desktop's own drawing, so a test can
 * check both the request and the drawn item. Lookups go from the label in the last recorded alert
 * to an object name and then to the visible item.
 */
#include "support/ui/WatchedDialogs.h"

#include <QGuiApplication>
#include <QQuickItem>

namespace
{
QQuickItem *findShown(QQuickItem *item, const QString &name)
{
    const auto children = item->childItems();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (!(*it)->isVisible())
            continue;
        if ((*it)->objectName() == name)
            return *it;
        if (QQuickItem *found = findShown(*it, name))
            return found;
    }
    return nullptr;
}
} // namespace

void WatchedDialogs::showAlert(int dialogId, const QString &title, const QString &message,
                               const QString &cancelLabel, const QStringList &otherLabels)
{
    alerts << Alert{dialogId, title, message, otherLabels};
    DesktopNativeDialogs::showAlert(dialogId, title, message, cancelLabel, otherLabels);
}

void WatchedDialogs::showToast(const QString &text, int length)
{
    toasts << text;
    DesktopNativeDialogs::showToast(text, length);
}

QQuickItem *WatchedDialogs::button(const QString &label) const
{
    if (alerts.isEmpty() || !layer())
        return nullptr;
    // Names count from 1: with the labels {"OK"}, "OK" gives dialogButton_1. A label not in the
    // list has index -1 and gives dialogButton_0; the cancel label is not recorded, so it comes
    // out there.
    const QString name = QStringLiteral("dialogButton_%1").arg(alerts.last().buttons.indexOf(label) + 1);
    return findShown(layer(), name);
}

WatchedDialogs *WatchedDialogs::install()
{
    auto *dialogs = new WatchedDialogs;
    dialogs->setParent(qApp);
    NativeDialogs::setInstance(dialogs);
    return dialogs;
}
