#pragma once

#include <QQuick3DGeometry>

// A UV sphere around the origin laid out as SphereLayout says, for the panorama (faces inward) and the
// markers (faces outward).
class SphereGeometry : public QQuick3DGeometry
{
    Q_OBJECT
public:
    SphereGeometry(double radius, int segmentsAround, int segmentsPoleToPole, bool inward);

    int vertexCount() const { return (_around + 1) * (_poleToPole + 1); }
    int triangleCount() const { return 2 * _around * _poleToPole; }

private:
    int _around;
    int _poleToPole;
};
