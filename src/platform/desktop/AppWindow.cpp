/*
 * Keeps the app's window in a QPointer, so window() gives null again once the window is destroyed.
 */
#include "platform/desktop/AppWindow.h"

#include <QPointer>
#include <QQuickWindow>

namespace
{
QPointer<QQuickWindow> &current()
{
    static QPointer<QQuickWindow> window;
    return window;
}
} // namespace

QQuickWindow *AppWindow::window()
{
    return current();
}
void AppWindow::setWindow(QQuickWindow *window)
{
    current() = window;
}
