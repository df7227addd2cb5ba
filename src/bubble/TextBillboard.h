#pragma once

#include "bubble/BillboardQuad.h"

#include <QImage>
#include <QObject>
#include <QQuick3DTextureData>
#include <QVector3D>

// A flat text in the 3D scene that always faces the camera, upright, at its size in scene units. Every
// billboard draws the one shared quad; its look (TextBillboard.qml) turns it with the camera.
class TextBillboard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuick3DTextureData *material READ material CONSTANT)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY transformChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY transformChanged)
    Q_PROPERTY(QVector3D scale READ scale NOTIFY transformChanged)
    Q_PROPERTY(QVector3D position READ position CONSTANT)
    Q_PROPERTY(QQuick3DGeometry *quad READ quad CONSTANT)
public:
    // `bitmap`: the texture, RGBA8888 with transparency; `position`: in the engine's frame.
    TextBillboard(const QImage &bitmap, double width, double height, QVector3D position,
                  QObject *parent = nullptr);

    // Which point of the quad (0..1 across, 0..1 down, clamped) sits at every billboard's position.
    static void moveRegistration(double x, double y);
    static QPointF registration();
    static BillboardQuad *quad();

    QQuick3DTextureData *material() const { return _material; }
    double width() const { return _width; }
    void setWidth(double width);
    double height() const { return _height; }
    void setHeight(double height);
    QVector3D scale() const;
    QVector3D position() const { return _position; }

Q_SIGNALS:
    void transformChanged();

private:
    QQuick3DTextureData *_material;
    double _width;
    double _height;
    QVector3D _position;
};
