#pragma once

#include <QPointF>

class SphereFloorWindow;
class WindowFrames;
namespace qv
{
class main;
}

// A finger dragging across the bubble view: from (100, 600) right and a little up and down, one step a
// frame, through the app's own touch path; and the floor window turned by the angles it gives.
namespace BubbleDrag
{
inline constexpr int STEPS = 90;

QPointF point(int step);
// The process's CPU time (every thread: the software GPU included) per frame of the drag. The camera
// is put back where it was, so each run turns the same way.
double appCpuMs(qv::main &app, WindowFrames &frames);
double floorCpuMs(SphereFloorWindow &floor, WindowFrames &frames);
} // namespace BubbleDrag
