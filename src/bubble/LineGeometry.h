#pragma once

#include <QQuick3DGeometry>
#include <QVector3D>

// One straight line segment between two points of the engine's frame.
class LineGeometry : public QQuick3DGeometry
{
    Q_OBJECT
public:
    LineGeometry(QVector3D from, QVector3D to);
};
