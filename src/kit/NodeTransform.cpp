/*
 * Holds a pivot, two scales and an angle, and builds from them the part of the mapping that
 * applies on top of the item's x and y. The property setters all go through changeTo(), which
 * redraws and notifies once per real change. The position stays in the item itself, so
 * movePivotInPlace() and setMatrix() write it there and hand the rest to changeTo().
 */
#include "kit/NodeTransform.h"

#include <QMatrix4x4>

NodeTransform *NodeTransform::attach(QQuickItem *item)
{
    auto *transform = new NodeTransform(item);
    transform->appendToItem(item);
    return transform;
}

NodeTransform::NodeTransform(QQuickItem *item) : QQuickTransform(item), _item(item)
{
    // The item's own scale and turn would act about its transform origin, not the pivot.
    item->setScale(1);
    item->setRotation(0);
}

void NodeTransform::changeTo(QPointF pivot, double sx, double sy, double angle)
{
    if (pivot == _pivot && sx == _scaleX && sy == _scaleY && angle == _angle)
        return;
    _pivot = pivot;
    _scaleX = sx;
    _scaleY = sy;
    _angle = angle;
    update();
    Q_EMIT changed();
}

void NodeTransform::setPivotX(double x)
{
    changeTo(QPointF(x, _pivot.y()), _scaleX, _scaleY, _angle);
}

void NodeTransform::setPivotY(double y)
{
    changeTo(QPointF(_pivot.x(), y), _scaleX, _scaleY, _angle);
}

void NodeTransform::setScaleX(double s)
{
    changeTo(_pivot, s, _scaleY, _angle);
}

void NodeTransform::setScaleY(double s)
{
    changeTo(_pivot, _scaleX, s, _angle);
}

void NodeTransform::setAngle(double degrees)
{
    changeTo(_pivot, _scaleX, _scaleY, degrees);
}

// The shift must be taken before changeTo() replaces the pivot. From pivot (0, 0) at scale 2 with
// no turn, a new pivot (10, 0) moves the item by (20, 0).
void NodeTransform::movePivotInPlace(QPointF pivot)
{
    // The new pivot lands where the old mapping drew it; the item moves by that much.
    const QPointF shift = local().map(pivot) - local().map(_pivot);
    _item->setPosition(_item->position() + shift);
    changeTo(pivot, _scaleX, _scaleY, _angle);
}

QTransform NodeTransform::local() const
{
    // Each later call acts earlier on a point: first minus the pivot, then scale, then turn. The
    // pivot itself lands on (0, 0).
    QTransform t;
    t.rotate(_angle);
    t.scale(_scaleX, _scaleY);
    t.translate(-_pivot.x(), -_pivot.y());
    return t;
}

QTransform NodeTransform::matrix() const
{
    return local() * QTransform::fromTranslate(_item->x(), _item->y());
}

void NodeTransform::setMatrix(const QTransform &matrix)
{
    // With no turn: parent = position + scale * (local - pivot).
    const double sx = matrix.m11();
    const double sy = matrix.m22();
    // With dx 30, sx 2 and pivot x 10, the item's x becomes 50.
    _item->setPosition(QPointF(matrix.dx() + sx * _pivot.x(), matrix.dy() + sy * _pivot.y()));
    changeTo(_pivot, sx, sy, _angle);
}

QTransform NodeTransform::scaledAbout(const QTransform &matrix, QPointF point, double ratio)
{
    // About x 100 with ratio 2, a mapped x of 110 becomes 10, then 20, then 120.
    QTransform about = QTransform::fromTranslate(-point.x(), -point.y());
    about *= QTransform::fromScale(ratio, ratio);
    about *= QTransform::fromTranslate(point.x(), point.y());
    return matrix * about;
}

void NodeTransform::applyTo(QMatrix4x4 *matrix) const
{
    *matrix *= QMatrix4x4(local());
}
