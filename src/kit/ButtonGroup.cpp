/*
 * Builds a column of buttons from a list of items and stacks them by their heights. setItems
 * replaces the old buttons and then runs the layout, which runs again when the group's width
 * changes and reports the column's size as the implicit size. A button's own trigger is sent on as
 * the group's signal with that button as argument. The style name is read in setItems and the gap
 * in the layout, so set both before calling setItems.
 */
#include "kit/ButtonGroup.h"

#include "kit/Button.h"
#include "kit/ItemTree.h"

ButtonGroup::ButtonGroup() : KitControl(ControlKind::None) {}

void ButtonGroup::setItems(const QList<ButtonGroupItem> &items)
{
    for (Button *button : std::as_const(_buttons))
        removeChild(button);
    _buttons.clear();
    for (const ButtonGroupItem &item : items) {
        auto *button = new Button;
        if (!_customButtonName.isEmpty())
            button->addStyleName(_customButtonName);
        // The style first, then the item's own settings over it.
        button->ensureInitialized();
        button->setLabel(item.label);
        for (int s = 0; s < 6; ++s) {
            const auto state = static_cast<ButtonState>(s);
            if (item.icons[state])
                button->setIcon(state, *item.icons[state]);
        }
        button->setEnabled(item.enabled);
        button->setSelected(item.selected);
        connect(button, &Button::triggered, this, [this, button] { Q_EMIT triggered(button); });
        _buttons.append(addChild(this, button));
    }
    layoutButtons();
}

void ButtonGroup::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    KitControl::geometryChange(newGeometry, oldGeometry);
    // The layout sets the implicit size, which can change the height and lead back here; testing
    // only the width stops a second layout.
    if (newGeometry.width() != oldGeometry.width())
        layoutButtons();
}

void ButtonGroup::layoutButtons()
{
    double y = 0;
    double w = width();
    for (Button *button : std::as_const(_buttons)) {
        if (w > 0)
            button->setWidth(w);
        button->setX(0);
        button->setY(y);
        y += button->height() + _gap;
    }
    // The loop adds a gap after the last button too. Two 40 px buttons with a gap of 10 leave y at
    // 100, so the height is 90.
    const double h = _buttons.isEmpty() ? 0 : y - _gap;
    double naturalWidth = 0;
    for (Button *button : std::as_const(_buttons))
        naturalWidth = qMax(naturalWidth, button->implicitWidth());
    setImplicitSize(naturalWidth, h);
}
