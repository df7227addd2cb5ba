#pragma once

#include <QVector3D>

// The scanner's azimuth and elevation (degrees) of texture points, and back. Two rules: the two-face
// rule for points and labels (each half of the picture is one face of the scanner's turn), the plain
// rule for area corners.
namespace BubbleAngles
{
struct Angles {
    double azimuth = 0;
    double elevation = 0;
};

Angles twoFace(double u, double v);
Angles plain(double u, double v);

// The inverse of the two-face rule; it also gives back the u and v of a plain-rule pair.
double calculatePOSX(double azimuth, double elevation);
double calculatePOSY(double azimuth, double elevation);

// Texture point (U, V) at `radius` − 100 from the origin, in the bubble view's own frame.
QVector3D calculateCoordinates(double U, double V, double radius);
} // namespace BubbleAngles
