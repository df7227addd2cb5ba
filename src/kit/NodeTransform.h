#pragma once

#include <QPointF>
#include <QQuickItem>
#include <QTransform>

// Gives an item the 2D node model of the scene graph the screens are written for: the item's x and y
// place its pivot point in the parent, and the item turns (degrees, clockwise on screen) and scales
// about that pivot. matrix() is the whole local-to-parent mapping; tweens animate the properties.
class NodeTransform : public QQuickTransform
{
    Q_OBJECT
    Q_PROPERTY(double pivotX READ pivotX WRITE setPivotX NOTIFY changed)
    Q_PROPERTY(double pivotY READ pivotY WRITE setPivotY NOTIFY changed)
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX NOTIFY changed)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY NOTIFY changed)
    Q_PROPERTY(double angle READ angle WRITE setAngle NOTIFY changed)
public:
    // Attaches a new transform to `item` (which owns it).
    static NodeTransform *attach(QQuickItem *item);

    double pivotX() const { return _pivot.x(); }
    double pivotY() const { return _pivot.y(); }
    QPointF pivot() const { return _pivot; }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    double angle() const { return _angle; }
    void setPivotX(double x);
    void setPivotY(double y);
    void setScaleX(double s);
    void setScaleY(double s);
    void setAngle(double degrees);
    // Moves the pivot and the item's position together, so nothing on screen moves.
    void movePivotInPlace(QPointF pivot);

    // Local coordinates to the parent's.
    QTransform matrix() const;
    // Takes scale and position from a matrix without rotation or shear (pivot and angle are kept).
    void setMatrix(const QTransform &matrix);

    // The matrix scaled by `ratio` on both axes about `point` (parent coordinates).
    static QTransform scaledAbout(const QTransform &matrix, QPointF point, double ratio);

    void applyTo(QMatrix4x4 *matrix) const override;

Q_SIGNALS:
    void changed();

private:
    explicit NodeTransform(QQuickItem *item);
    void changeTo(QPointF pivot, double sx, double sy, double angle);
    // The part after the item's own translation: turn and scale about the pivot.
    QTransform local() const;

    QQuickItem *_item;
    QPointF _pivot;
    double _scaleX = 1;
    double _scaleY = 1;
    double _angle = 0;
};
