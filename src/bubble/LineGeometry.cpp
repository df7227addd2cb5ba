/*
 * Makes a mesh of a single line segment from two points, three floats each, without indices.
 */
#include "bubble/LineGeometry.h"

LineGeometry::LineGeometry(QVector3D from, QVector3D to)
{
    const float vertices[6] = {from.x(), from.y(), from.z(), to.x(), to.y(), to.z()};
    setVertexData(QByteArray(reinterpret_cast<const char *>(vertices), sizeof(vertices)));
    setStride(3 * sizeof(float));
    setPrimitiveType(PrimitiveType::Lines);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    // The ends may come in either order on each axis, while the bounds need the smallest and
    // largest corner.
    const QVector3D low(qMin(from.x(), to.x()), qMin(from.y(), to.y()), qMin(from.z(), to.z()));
    const QVector3D high(qMax(from.x(), to.x()), qMax(from.y(), to.y()), qMax(from.z(), to.z()));
    setBounds(low, high);
}
