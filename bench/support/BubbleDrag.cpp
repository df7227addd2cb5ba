/*
 * Measures CPU time per frame for one drag path, once as mouse events through the app's window and
 * once as camera angles set directly on the floor window. Both loops wait for a frame after each
 * step, so the two figures cover the same number of steps.
 */
#include "BubbleDrag.h"

#include "ProcessCpu.h"
#include "SphereFloorWindow.h"
#include "WindowFrames.h"
#include "app/main.h"
#include "bubble/BubbleController.h"
#include "bubble/BubbleScene.h"
#include "bubble/BubbleTouch.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickWindow>

namespace
{
void send(QQuickWindow *window, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    // A move names no button of its own; only `buttons` says that the left one is held.
    QMouseEvent event(type, at, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}
} // namespace

QPointF BubbleDrag::point(int step)
{
    // Step 25 is at (175, 605); the last step, 90, at (370, 610).
    return QPointF(100, 600) + QPointF(3 * step, step % 20);
}

double BubbleDrag::appCpuMs(qv::main &app, WindowFrames &frames)
{
    const double pan = app.bubble()->sceneView()->pan(), tilt = app.bubble()->sceneView()->tilt();
    send(app.window(), QEvent::MouseButtonPress, point(0), Qt::LeftButton);
    // Read after the press, so only the moves and their frames are counted.
    const double cpu0 = processCpuMs();
    for (int i = 1; i <= STEPS; ++i) {
        send(app.window(), QEvent::MouseMove, point(i), Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        frames.untilNextFrame(clock);
    }
    const double ms = (processCpuMs() - cpu0) / STEPS;
    send(app.window(), QEvent::MouseButtonRelease, point(STEPS), Qt::NoButton);
    app.bubble()->sceneView()->setOrbit(pan, tilt);
    return ms;
}

double BubbleDrag::floorCpuMs(SphereFloorWindow &floor, WindowFrames &frames)
{
    const double cpu0 = processCpuMs();
    for (int i = 1; i <= STEPS; ++i) {
        // The offset from the starting point, as in a drag: step 25 turns by 75 and 5 pixels'
        // worth of degrees.
        const QPointF moved = (point(i) - point(0)) * BubbleTouch::DEGREES_PER_PIXEL;
        floor.setOrbit(BubbleScene::START_PAN + moved.x(), BubbleScene::START_TILT + moved.y());
        QElapsedTimer clock;
        clock.start();
        frames.untilNextFrame(clock);
    }
    const double ms = (processCpuMs() - cpu0) / STEPS;
    floor.setOrbit(BubbleScene::START_PAN, BubbleScene::START_TILT);
    return ms;
}
