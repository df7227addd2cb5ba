#pragma once

#include "kit/ControlStyle.h"
#include "kit/KitControl.h"

#include <QList>

class Button;

// What a group shows for one button; applied over the button's style.
struct ButtonGroupItem {
    QString label;
    PerState<Skin> icons; // states left empty keep the style's icons
    bool enabled = true;
    bool selected = false;
};

// A column of buttons, one per item, each as wide as the group, `gap` apart. Every button carries the
// group's custom button name, so it takes that named style. setItems rebuilds the buttons.
class ButtonGroup : public KitControl
{
    Q_OBJECT
public:
    ButtonGroup();

    void setCustomButtonStyleName(const QString &name) { _customButtonName = name; }
    void setGap(double gap) { _gap = gap; }

    void setItems(const QList<ButtonGroupItem> &items);
    QList<Button *> buttons() const { return _buttons; }

Q_SIGNALS:
    void triggered(Button *button);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void layoutButtons();

    QString _customButtonName;
    double _gap = 0;
    QList<Button *> _buttons;
};
