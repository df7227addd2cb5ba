#pragma once

#include <QPointF>

#include <optional>

// The touch rules of the bubble view. The 3D view sees every touch, also those the header and the
// drawers take, so only touches inside the touch area turn the camera or count as taps.
// Positions are window pixels.
class BubbleTouch
{
public:
    static constexpr double DEGREES_PER_PIXEL = 0.2;
    static constexpr double TAP_TOLERANCE = 6;

    // What the touch area depends on, read at touch-down or in the frame.
    struct Surroundings {
        double slideDownHeight = 0; // the status bar's height
        double statusBarY = 0;
        double ios7Fix = 0;
        double stageWidth = 0;
        bool toolDrawerOpen = false;
        double toolDrawerWidth = 0;
        bool leftDrawerOpen = false;
    };

    struct Angles {
        double pan = 0;
        double tilt = 0;
    };

    static double topBound(double slideDownHeight, double statusBarY, double ios7Fix);
    static double rightBound(const Surroundings &s);

    void onMouseDown(QPointF pointer, Angles orbit, const Surroundings &s);
    void onMouseUp() { mouseDown = false; }
    // The orbit's angles for the pointer held at `pointer`; none when this touch does not turn the view.
    // Moves the top bound to the frame's rule (without the ios7Fix band).
    std::optional<Angles> dragStep(QPointF pointer, double slideDownHeight, double statusBarY);
    // Whether a release at `pointer` over the sphere counts as a tap.
    bool tapCounts(QPointF pointer, bool btnLock) const;

    Angles lastAngles;
    QPointF lastMouse;
    bool mouseDown = false;
    bool slideLeftOpen = false;
    double TouchPosiY = 0;
    double TouchPosiX = 0;
};
