/*
 * Computes the sphere's vertices and triangles once, in the constructor, and hands both buffers to
 * the engine with a description of their layout. Each vertex pairs a texture point with the place
 * SphereLayout gives it, so picture and picking agree on where a pixel lies. The attribute offsets
 * must follow any change to the vertex fields.
 */
#include "bubble/SphereGeometry.h"

#include "bubble/SphereLayout.h"

#include <QVector>

namespace
{
// Twenty bytes: the position at offset 0, the texture point at offset 12.
struct Vertex {
    float x, y, z, u, v;
};
} // namespace

SphereGeometry::SphereGeometry(double radius, int segmentsAround, int segmentsPoleToPole, bool inward)
    : _around(qMax(3, segmentsAround)), _poleToPole(qMax(2, segmentsPoleToPole))
{
    QVector<Vertex> vertices;
    vertices.reserve(vertexCount());
    for (int row = 0; row <= _poleToPole; ++row) {
        const double v = double(row) / _poleToPole;
        // The last column repeats the first one's place but with u = 1, so the picture does not
        // run backwards across the seam.
        for (int column = 0; column <= _around; ++column) {
            const double u = double(column) / _around;
            const QVector3D p = SphereLayout::toScene(SphereLayout::direction(u, v) * float(radius));
            vertices.append({p.x(), p.y(), p.z(), float(u), float(v)});
        }
    }
    QVector<quint32> indices;
    indices.reserve(3 * triangleCount());
    const int stride = _around + 1;
    for (int row = 0; row < _poleToPole; ++row) {
        for (int column = 0; column < _around; ++column) {
            // With 35 segments around the stride is 36, so row 1, column 2 gives corners 38, 39,
            // 74 and 75.
            const quint32 a = row * stride + column, b = a + 1, c = a + stride, d = c + 1;
            // Counter-clockwise as seen from the side the faces turn to.
            if (inward)
                indices << a << c << b << b << c << d;
            else
                indices << a << b << c << b << d << c;
        }
    }
    setVertexData(QByteArray(reinterpret_cast<const char *>(vertices.constData()),
                             vertices.size() * qsizetype(sizeof(Vertex))));
    setIndexData(QByteArray(reinterpret_cast<const char *>(indices.constData()),
                            indices.size() * qsizetype(sizeof(quint32))));
    setStride(sizeof(Vertex));
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::TexCoord0Semantic, 3 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    const float r = float(radius);
    setBounds(QVector3D(-r, -r, -r), QVector3D(r, r, r));
}
