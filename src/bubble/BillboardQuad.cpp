/*
 * Builds the vertex and index data of a textured quad whose position depends on a registration
 * point. The constructor and setRegistration() both go through rebuild(), which takes the
 * positions from corners() and replaces the whole geometry, so corners() and the drawn mesh agree.
 */
#include "bubble/BillboardQuad.h"

#include <QVector3D>

namespace
{
struct Vertex {
    float x, y, z, u, v, nx, ny, nz, tx, ty, tz;
};
} // namespace

BillboardQuad::BillboardQuad(QPointF registration) : _registration(registration)
{
    rebuild();
}

void BillboardQuad::setRegistration(QPointF registration)
{
    if (registration == _registration)
        return;
    _registration = registration;
    rebuild();
}

QList<QPointF> BillboardQuad::corners() const
{
    const double a = _registration.x() - 0.5, b = _registration.y() - 0.5;
    // The registration's y runs down while the quad's runs up, hence the opposite signs.
    // Registration (0, 0) gives a = b = -0.5 and corners (0, 0), (1, 0), (1, -1), (0, -1): the
    // top-left one sits at the origin.
    return {{-0.5 - a, 0.5 + b}, {0.5 - a, 0.5 + b}, {0.5 - a, -0.5 + b}, {-0.5 - a, -0.5 + b}};
}

void BillboardQuad::rebuild()
{
    const QList<QPointF> c = corners();
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {float(c[i].x()), float(c[i].y()), 0, uv[i][0], uv[i][1], 0, 0, -1, 1, 0, 0};
    // Both triangles run counter-clockwise when seen from -z, which agrees with the normal.
    const quint16 indices[6] = {0, 1, 2, 0, 2, 3};
    // Drops the earlier attributes too; otherwise a second rebuild would add them again.
    clear();
    setVertexData(QByteArray(reinterpret_cast<const char *>(vertices), sizeof(vertices)));
    setIndexData(QByteArray(reinterpret_cast<const char *>(indices), sizeof(indices)));
    setStride(sizeof(Vertex));
    setPrimitiveType(PrimitiveType::Triangles);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    // Offsets follow the field order of Vertex; a change there must be repeated here.
    addAttribute(Attribute::TexCoord0Semantic, 3 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 5 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::TangentSemantic, 8 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U16Type);
    // Corner 0 holds the smallest x and largest y, corner 2 the opposite.
    setBounds(QVector3D(float(c[0].x()), float(c[2].y()), 0), QVector3D(float(c[2].x()), float(c[0].y()), 0));
    update();
}
