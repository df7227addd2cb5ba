/*
 * Records each alert and toast before the desktop base class draws it, all inline in the class. A
 * test reads the lists for what was asked and uses the button lookup to find the item to click,
 * which works from the last recorded alert.
 */
#pragma once

#include "platform/desktop/DesktopNativeDialogs.h"

#include <QQuickItem>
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
                   const QStringList &otherLabels) override
    {
        alerts << Alert{dialogId, title, message, otherLabels};
        DesktopNativeDialogs::showAlert(dialogId, title, message, cancelLabel, otherLabels);
    }
    void showToast(const QString &text, int length) override
    {
        toasts << text;
        DesktopNativeDialogs::showToast(text, length);
    }
    // The drawn button of the open alert that carries this label.
    QQuickItem *button(const QString &label) const
    {
        // Null as long as nothing was recorded or the base class has no layer to search.
        if (alerts.isEmpty() || !layer())
            return nullptr;
        // The position in the recorded labels plus one: the second label gives dialogButton_2, and
        // one that is not in the list gives dialogButton_0.
        const QString name = QStringLiteral("dialogButton_%1").arg(alerts.last().buttons.indexOf(label) + 1);
        return findShown(layer(), name);
    }

private:
    static QQuickItem *findShown(QQuickItem *item, const QString &name)
    {
        const auto children = item->childItems();
        // Later siblings are painted over earlier ones of the same z, so the search runs
        // backwards; a hidden child is skipped with all below it.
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
};
