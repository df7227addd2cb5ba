/*
 * Holds what a list row shows and reports a touch that ends on it through released(). Changes to
 * text, icon, style or height go out as one signal, lookChanged(), which notifies the look's
 * properties together.
 */
#include "kit/ListRow.h"

#include "kit/Atlas.h"

#include <QMouseEvent>

ListRow::ListRow() : KitControl(ControlKind::Label)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

void ListRow::show(const QString &text, const QString &icon)
{
    if (text == _text && icon == _icon)
        return;
    _text = text;
    _icon = icon;
    Q_EMIT lookChanged();
}

QString ListRow::iconSource() const
{
    return _icon.isEmpty() ? QString() : Atlas::url(_icon);
}

QSizeF ListRow::iconSize() const
{
    return _icon.isEmpty() ? QSizeF() : Atlas::textureSize(_icon);
}

QFont ListRow::font() const
{
    return _format.font();
}

void ListRow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    KitControl::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.height() != oldGeometry.height())
        Q_EMIT lookChanged();
}

// A row 100 high gets 15; one 20 high gets the minimum of 4 instead of 3.
double ListRow::gap() const
{
    // Scales with the row, so a phone's and a tablet's rows look alike.
    return qMax(4.0, height() * 0.15);
}

void ListRow::applyStyle(const ControlStyle &style)
{
    // Only the format is used: without applySizes(), a style's sizes and touch area do not reach
    // the row.
    if (style.textFormat)
        _format = *style.textFormat;
    Q_EMIT lookChanged();
}

void ListRow::mousePressEvent(QMouseEvent *event)
{
    // Unless the press is accepted, Qt does not send this item the release.
    event->accept();
}

void ListRow::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (contains(event->position()))
        Q_EMIT released();
}
