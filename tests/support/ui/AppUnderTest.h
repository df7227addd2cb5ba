#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QQuickItem;
class QQuickWindow;
class ScannerSimulator;
namespace qv
{
class main;
}

// What the whole-app tests do to the app: point it at the simulator, find its screen, click, save
// a picture of its window.
namespace AppUnderTest
{
// The scanner at the simulator's ports on loopback, the window `window` (none: the desktop's default),
// and the desktop platform installed; the next app made uses them.
void pointAt(const ScannerSimulator &sim, std::optional<QSize> window = std::nullopt);
// The navigator's active screen; nullptr while there is no app, root view or navigator yet.
QQuickItem *activeScreen(const qv::main *app);
// The middle of `item`, in window pixels.
QPoint centreOf(const QQuickItem *item);
// A left click on the middle of `item`.
void click(QQuickWindow *window, const QQuickItem *item);
// Opens the bubble view as the left drawer does after a scan and waits up to `waitMs` for its picture
// and for the scanner's answer to the labels request: two answers that reach the app in one read are
// taken as one message, so a tap's point request must not follow that request too closely.
bool openBubbleView(const qv::main *app, int waitMs);
// Waits `settleMs` for the scene to draw what changed, then saves the window as <build>/<name>.png.
bool shot(QQuickWindow *window, const QString &name, int settleMs = 300);
} // namespace AppUnderTest
