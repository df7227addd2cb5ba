/*
 * Holds one text's texture, size and position, while the quad it is drawn on is shared by all
 * instances. Size changes are announced through one signal that also covers the scale derived from
 * them. Moving the registration point changes the shared quad and so affects every billboard at
 * once.
 */
#include "bubble/TextBillboard.h"

#include <QCoreApplication>

TextBillboard::TextBillboard(const QImage &bitmap, double width, double height, QVector3D position,
                             QObject *parent)
    : QObject(parent), _material(new QQuick3DTextureData), _width(width), _height(height), _position(position)
{
    quad();
    const QImage pixels = bitmap.convertToFormat(QImage::Format_RGBA8888);
    // Created without a parent in the initialiser list; from here on it is deleted with the
    // billboard.
    _material->setParent(this);
    _material->setFormat(QQuick3DTextureData::RGBA8);
    _material->setHasTransparency(true);
    _material->setSize(pixels.size());
    // The byte array copies the pixels, so the texture outlives the local image.
    _material->setTextureData(
        QByteArray(reinterpret_cast<const char *>(pixels.constBits()), pixels.sizeInBytes()));
}

BillboardQuad *TextBillboard::quad()
{
    // Made by the first billboard; it lives as long as the application, like the engine that draws it.
    static BillboardQuad *shared = [] {
        auto *made = new BillboardQuad;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return shared;
}

void TextBillboard::moveRegistration(double x, double y)
{
    quad()->setRegistration(QPointF(qBound(0.0, x, 1.0), qBound(0.0, y, 1.0)));
}

QPointF TextBillboard::registration()
{
    return quad()->registration();
}

void TextBillboard::setWidth(double width)
{
    // Setting the same value emits nothing, which spares bindings a needless update.
    if (width == _width)
        return;
    _width = width;
    Q_EMIT transformChanged();
}

void TextBillboard::setHeight(double height)
{
    if (height == _height)
        return;
    _height = height;
    Q_EMIT transformChanged();
}

QVector3D TextBillboard::scale() const
{
    // The depth takes the larger side: 120 by 30 gives (120, 30, 120).
    return QVector3D(float(_width), float(_height), float(qMax(_width, _height)));
}
