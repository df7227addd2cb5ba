/*
 * Decides whether a touch turns the camera or counts as a tap. onMouseDown() must come first: it
 * records the start point, the start angles and the bounds that dragStep() and tapCounts() compare
 * against.
 */
#include "bubble/BubbleTouch.h"

#include <cmath>

double BubbleTouch::topBound(double slideDownHeight, double statusBarY, double ios7Fix)
{
    return slideDownHeight - statusBarY + ios7Fix;
}

double BubbleTouch::rightBound(const Surroundings &s)
{
    return s.toolDrawerOpen ? s.stageWidth - s.toolDrawerWidth : s.stageWidth;
}

void BubbleTouch::onMouseDown(QPointF pointer, Angles orbit, const Surroundings &s)
{
    lastAngles = orbit;
    lastMouse = pointer;
    slideLeftOpen = s.leftDrawerOpen;
    TouchPosiY = topBound(s.slideDownHeight, s.statusBarY, s.ios7Fix);
    // A touch that starts on or above the top bound cannot turn the view, even if it later moves
    // down into the area.
    mouseDown = pointer.y() > TouchPosiY;
    TouchPosiX = rightBound(s);
}

std::optional<BubbleTouch::Angles> BubbleTouch::dragStep(QPointF pointer, double slideDownHeight,
                                                         double statusBarY)
{
    if (!mouseDown || pointer.x() > TouchPosiX || slideLeftOpen)
        return std::nullopt;
    // Stored, not just used, so a later tapCounts() judges by this bound as well.
    TouchPosiY = topBound(slideDownHeight, statusBarY, 0);
    if (pointer.y() <= TouchPosiY)
        return std::nullopt;
    // From the touch-down angles, so that the turn follows the finger and never drifts.
    return Angles{lastAngles.pan + DEGREES_PER_PIXEL * (pointer.x() - lastMouse.x()),
                  lastAngles.tilt + DEGREES_PER_PIXEL * (pointer.y() - lastMouse.y())};
}

bool BubbleTouch::tapCounts(QPointF pointer, bool btnLock) const
{
    // Does not look at mouseDown, so it gives the same answer before and after onMouseUp(). A move
    // of exactly 6 pixels on either axis still counts.
    return std::abs(pointer.x() - lastMouse.x()) <= TAP_TOLERANCE &&
           std::abs(pointer.y() - lastMouse.y()) <= TAP_TOLERANCE && !btnLock && pointer.x() <= TouchPosiX &&
           pointer.y() > TouchPosiY && !slideLeftOpen;
}
