#pragma once

#include <QPointF>
#include <QQuick3DGeometry>

// The unit quad that every text billboard draws: two triangles in the xy plane, facing -z, its
// registration point (0..1 across, 0..1 down) at the origin.
class BillboardQuad : public QQuick3DGeometry
{
    Q_OBJECT
public:
    explicit BillboardQuad(QPointF registration = {0.5, 0.5});

    QPointF registration() const { return _registration; }
    void setRegistration(QPointF registration);
    // Corners in order top-left, top-right, bottom-right, bottom-left.
    QList<QPointF> corners() const;

private:
    void rebuild();

    QPointF _registration;
};
