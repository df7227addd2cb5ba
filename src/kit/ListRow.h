#pragma once

#include "kit/KitControl.h"

#include <QColor>
#include <QFont>

// The list's row look for entries with a text and an atlas icon on the left: a white band with a thin
// line below, the icon centred on the band's height, the text in its style's format. It
// reports a touch released on it to its list.
class ListRow : public KitControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY lookChanged)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY lookChanged)
    Q_PROPERTY(QSizeF iconSize READ iconSize NOTIFY lookChanged)
    Q_PROPERTY(QFont font READ font NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color NOTIFY lookChanged)
    Q_PROPERTY(double gap READ gap NOTIFY lookChanged)
public:
    ListRow();

    QString text() const { return _text; }
    QString icon() const { return _icon; }
    void show(const QString &text, const QString &icon);

    QString iconSource() const;
    QSizeF iconSize() const;
    QFont font() const;
    QColor color() const { return _format.color; }
    double gap() const;

Q_SIGNALS:
    void lookChanged();
    void released();

protected:
    QString lookUrl() const override { return QStringLiteral("qrc:/qv/kit/ListRow.qml"); }
    void applyStyle(const ControlStyle &style) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString _text;
    QString _icon;
    LabelFormat _format;
};
