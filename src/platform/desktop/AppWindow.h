#pragma once

class QQuickWindow;

// The app's one window. It exists from the entry class's construction on; services that draw into it
// (the desktop dialogs) reach it here.
namespace AppWindow
{
QQuickWindow *window();
void setWindow(QQuickWindow *window);
} // namespace AppWindow
