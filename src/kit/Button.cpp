/*
 * Keeps a button's input state and works out from it which skin, icon and label format apply and
 * where icon and label lie. Mouse, hover, enabled, style and size changes all lead to relayout(),
 * which measures the content, reports the wanted size, stores the two rectangles and emits
 * lookChanged so that the look reads the properties again. A release over a pressed button goes
 * through trigger(), which flips a toggle before it signals.
 */
#include "kit/Button.h"

#include <QFontMetricsF>
#include <QMouseEvent>

#include <utility>

Button::Button() : Button(ControlKind::Button) {}

Button::Button(ControlKind kind) : KitControl(kind)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    connect(this, &QQuickItem::enabledChanged, this, &Button::relayout);
}

void Button::setLabel(const QString &label)
{
    if (_label == label)
        return;
    _label = label;
    relayout();
}

void Button::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    relayout();
    Q_EMIT changed();
}

void Button::setIcon(ButtonState state, const Skin &icon)
{
    _icons[state] = icon;
    relayout();
}

void Button::setSkin(ButtonState state, const Skin &skin)
{
    _skins[state] = skin;
    relayout();
}

void Button::applyStyle(const ControlStyle &style)
{
    applySizes(style);
    // Skins, icons and formats are replaced whole, so what setIcon() or setSkin() put in before is
    // lost. The label is kept unless the style brings one; selection, toggle and size cap are
    // untouched.
    _skins = style.skins;
    _icons = style.icons;
    _formats = style.formats;
    if (style.label)
        _label = *style.label;
    _labelVisible = style.labelVisible;
    _iconPosition = style.iconPosition;
    _gap = style.gap;
    _paddingLeft = style.paddingLeft;
    _paddingTop = style.paddingTop;
    _alignLeft = style.alignLeft;
    _labelWidth = style.labelWidth;
    relayout();
}

std::optional<Skin> Button::currentSkin() const
{
    // Skin, icon and format are resolved separately, so an unselected pressed button with only a
    // down skin still shows its up icon.
    return _skins.resolve(_selected, isEnabled(), _down, _hover);
}

std::optional<Skin> Button::currentIcon() const
{
    return _icons.resolve(_selected, isEnabled(), _down, _hover);
}

std::optional<LabelFormat> Button::currentFormat() const
{
    return _formats.resolve(_selected, isEnabled(), _down, _hover);
}

QVariantList Button::skinLayers() const
{
    const auto skin = currentSkin();
    return skin ? skin->toVariant() : QVariantList();
}

QSizeF Button::skinSize() const
{
    const auto skin = currentSkin();
    return skin ? skin->size : QSizeF();
}

QVariantList Button::iconLayers() const
{
    const auto icon = currentIcon();
    return icon ? icon->toVariant() : QVariantList();
}

QFont Button::labelFont() const
{
    const auto format = currentFormat();
    QFont f = format ? format->font() : QFont();
    // A font without a pixel size gives -1 here; qMin keeps that, and the last test then leaves
    // the font as it is.
    int pixels = f.pixelSize();
    if (_ownLabelPixelSize > 0)
        pixels = qMin(pixels, _ownLabelPixelSize);
    if (_labelPixelSizeCap > 0)
        pixels = qMin(pixels, _labelPixelSizeCap);
    if (pixels > 0)
        f.setPixelSize(pixels);
    return f;
}

void Button::setLabelPixelSizeCap(int pixels)
{
    if (_labelPixelSizeCap == pixels)
        return;
    _labelPixelSizeCap = pixels;
    relayout();
}

int Button::fitLabel(const QFont &font, double iconWidth, double gap, double margin) const
{
    if (!labelVisible() || font.pixelSize() <= 0 || width() <= 0 || _labelWidth)
        return font.pixelSize();
    // Room for the label when the content fills the button: the padding on both sides, the icon beside
    // it (above it, it takes no width).
    double room = width() - 2 * _paddingLeft - margin;
    if (_iconPosition != IconPosition::Top && iconWidth > 0)
        room -= iconWidth + gap;
    QFont f = font;
    int pixels = f.pixelSize();
    // With width 100, padding 10, an icon 20 wide beside the label, gap 5 and no margin, the room
    // is 55: the size drops by one until the label is at most 55.5 wide. Size 1 ends the loop even
    // if the label is still too wide.
    while (pixels > 1 && QFontMetricsF(f).horizontalAdvance(_label) > room + 0.5)
        f.setPixelSize(--pixels);
    return pixels;
}

QColor Button::labelColor() const
{
    const auto format = currentFormat();
    return format ? format->color : QColor(Qt::black);
}

void Button::relayout()
{
    const auto format = currentFormat();
    const auto icon = currentIcon();
    const auto skin = currentSkin();
    const QSizeF iconSize = icon ? icon->size : QSizeF(0, 0);
    const double margin = format ? format->leftMargin : 0;
    const int own = fitLabel(format ? format->font() : QFont(), iconSize.width(), _gap, margin);
    // Stored before labelFont() is called below, since that reads the member; the signal waits
    // until the rectangles are set.
    const bool ownChanged = std::exchange(_ownLabelPixelSize, own) != own;
    const auto measure = [&](const QFont &font, QSizeF *labelSize) {
        *labelSize = QSizeF();
        if (labelVisible()) {
            const QFontMetricsF metrics(font);
            *labelSize = QSizeF(_labelWidth ? *_labelWidth : margin + metrics.horizontalAdvance(_label),
                                metrics.height());
        }
        const double gap = !iconSize.isEmpty() && !labelSize->isEmpty() ? _gap : 0;
        if (_iconPosition == IconPosition::Top)
            return QSizeF(qMax(iconSize.width(), labelSize->width()),
                          iconSize.height() + gap + labelSize->height());
        return QSizeF(iconSize.width() + gap + labelSize->width(),
                      qMax(iconSize.height(), labelSize->height()));
    };
    // The size the button asks for is that of its whole label: fitting only draws it smaller when the
    // button is given less, and must not shrink what it asks for.
    QFont asked = format ? format->font() : QFont();
    if (_labelPixelSizeCap > 0 && asked.pixelSize() > _labelPixelSizeCap)
        asked.setPixelSize(_labelPixelSizeCap);
    QSizeF labelSize;
    const QSizeF wanted = measure(asked, &labelSize);
    // The side padding counts twice, the top one once: the content is centred in the height that
    // lies below it.
    QSizeF natural(_paddingLeft * 2 + wanted.width(), _paddingTop + wanted.height());
    if (skin)
        natural = natural.expandedTo(skin->size);
    setNaturalSize(natural);

    const QSizeF content = measure(labelFont(), &labelSize);
    const double gap = !iconSize.isEmpty() && !labelSize.isEmpty() ? _gap : 0;
    // Centred, but not left of the padding: a button 200 wide with content 120 and padding 10
    // gives 40, one 120 wide gives 10.
    const double left = _alignLeft ? _paddingLeft : qMax(_paddingLeft, (width() - content.width()) / 2);
    const double top = _paddingTop + (height() - _paddingTop - content.height()) / 2;
    if (_iconPosition == IconPosition::Top) {
        _iconRect = QRectF(QPointF(left + (content.width() - iconSize.width()) / 2, top), iconSize);
        // The measured label width includes the margin, so the rectangle starts that much further
        // right and is that much narrower.
        _labelRect = QRectF(
            QPointF(left + (content.width() - labelSize.width()) / 2 + margin, top + iconSize.height() + gap),
            labelSize - QSizeF(margin, 0));
    } else {
        const bool iconFirst = _iconPosition == IconPosition::Left;
        const double iconX = iconFirst ? left : left + labelSize.width() + gap;
        const double labelX = iconFirst ? left + iconSize.width() + gap : left;
        _iconRect = QRectF(QPointF(iconX, top + (content.height() - iconSize.height()) / 2), iconSize);
        _labelRect = QRectF(QPointF(labelX + margin, top + (content.height() - labelSize.height()) / 2),
                            labelSize - QSizeF(margin, 0));
    }
    Q_EMIT lookChanged();
    if (ownChanged)
        Q_EMIT ownLabelPixelSizeChanged();
}

void Button::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    KitControl::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        relayout();
}

void Button::itemChange(ItemChange change, const ItemChangeData &value)
{
    KitControl::itemChange(change, value);
    // A button disabled while held is let go here, so a release that still arrives finds _down
    // false and triggers nothing.
    if (change == ItemEnabledHasChanged && !isEnabled())
        setDown(false);
}

void Button::setDown(bool down)
{
    if (_down == down)
        return;
    _down = down;
    relayout();
}

void Button::trigger()
{
    if (!isEnabled())
        return;
    // Flipped first, so a handler of triggered() reads the new selection; changed() has been
    // emitted by then.
    if (_toggle)
        setSelected(!_selected);
    Q_EMIT triggered();
}

void Button::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    setDown(true);
}

void Button::mouseMoveEvent(QMouseEvent *event)
{
    // Sliding off lifts the button and sliding back presses it again, so a touch can be called off
    // by releasing it outside.
    setDown(contains(event->position()));
}

void Button::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before setDown(false) clears it; handlers of triggered() then run with the button
    // already up.
    const bool inside = _down && contains(event->position());
    setDown(false);
    if (inside)
        trigger();
}

void Button::mouseUngrabEvent()
{
    // When another item takes the grab, no release comes here, so the button is lifted now,
    // without triggering.
    setDown(false);
}

void Button::hoverEnterEvent(QHoverEvent *)
{
    _hover = true;
    relayout();
}

void Button::hoverLeaveEvent(QHoverEvent *)
{
    _hover = false;
    relayout();
}
