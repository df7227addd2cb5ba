#pragma once

#include "kit/KitControl.h"

#include <QList>
#include <QPointer>
#include <QRectF>

class TouchQuad;

// A screen's header: a background area that reports touches (`_quad`), a title, left and right items, and
// one handle (`points`) placed by the screen. Each touch goes to the part under it: buttons take their
// own, everything else (the handle included) lands on the background area.
class ScreenHeader : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QColor titleColor READ titleColor CONSTANT)
    Q_PROPERTY(QRectF titleArea READ titleArea NOTIFY titleAreaChanged)
public:
    // `scale` multiplies the design sizes (height 100, title 42).
    explicit ScreenHeader(double scale = 1);

    QString title() const { return _title; }
    void setTitle(const QString &title);
    QFont titleFont() const;
    QColor titleColor() const;

    void setLeftItems(const QList<QQuickItem *> &items);
    void setRightItems(const QList<QQuickItem *> &items);
    // Space between neighbouring items on either side; 0 unless a screen asks for more.
    void setItemGap(double gap);
    QList<QQuickItem *> leftItems() const { return _leftItems; }
    QList<QQuickItem *> rightItems() const { return _rightItems; }

    // Pixels along the top that something else covers (a strip laid over the header); the items and the
    // title are centred in the band between them and the handle.
    void setTopInset(double pixels);
    // Where the title may draw: it shrinks to fit rather than being cut.
    QRectF titleArea() const { return _titleArea; }

    // Places the handle on the header (above the background area, taking no touches itself).
    void addPoints(QQuickItem *handle);
    QQuickItem *points() const { return _points; }

    TouchQuad *_quad;

Q_SIGNALS:
    void titleChanged();
    void titleAreaChanged();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/ScreenHeader.qml"); }
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void adopt(const QList<QQuickItem *> &items);
    void layoutItems();
    void splitTouchAreas(const QList<QQuickItem *> &row);

    QString _title;
    QList<QQuickItem *> _leftItems;
    QList<QQuickItem *> _rightItems;
    QPointer<QQuickItem> _points;
    double _scale;
    double _topInset = 0;
    QRectF _titleArea;
    double _itemGap = 0;
};
