/*
 * Places a value label and two buttons, and turns a press of either into one step() call that the
 * row kind answers. Before buildValue() has made the label, setValueText() drops its text and
 * valueText() gives an empty string.
 */
#include "buttons/StepperRow.h"

#include "kit/Button.h"
#include "kit/Label.h"

namespace
{
// Gives the button its look and is also what Button_triggeredHandler() searches for, so a plus
// button without this style name would step down.
const QString kPlusStyle = QStringLiteral("settings-plus-button");
const QString kMinusStyle = QStringLiteral("settings-minus-button");
} // namespace

StepperRow::StepperRow() = default;

void StepperRow::buildValue(const QString &creationText)
{
    _value = addStyled(new Label, QStringLiteral("settings-label-Element-input"));
    _value->setPosition(QPointF(geometry().valueX(), geometry().captionY()));
    _value->setText(creationText);
    _plus = addStyled(new Button, kPlusStyle);
    _plus->setPosition(QPointF(geometry().plusButtonX(), 0));
    _minus = addStyled(new Button, kMinusStyle);
    _minus->setPosition(QPointF(geometry().minusButtonX(), 0));
    // The lambda copies the pointer, since the loop variable is gone when a press arrives.
    for (Button *button : {_plus, _minus})
        connect(button, &Button::triggered, this, [this, button] { Button_triggeredHandler(button); });
    addValueBox(geometry().stepperBox());
}

QString StepperRow::valueText() const
{
    return _value ? _value->text() : QString();
}

void StepperRow::setValueText(const QString &text)
{
    if (_value)
        _value->setText(text);
}

void StepperRow::Button_triggeredHandler(Button *button)
{
    step(button->styleNames().contains(kPlusStyle));
}
