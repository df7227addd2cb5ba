#pragma once

#include "buttons/SettingsRow.h"

class Button;
class Label;

// The stepper family of the row frame: the value as a label at the value column, a minus and a plus
// button at the right margin. The kinds say what a step does; the pressed button's style name tells
// plus from minus.
class StepperRow : public SettingsRow
{
    Q_OBJECT
public:
    StepperRow();

    Label *valueLabel() const { return _value; }
    Button *plusButton() const { return _plus; }
    Button *minusButton() const { return _minus; }
    QString valueText() const;

protected:
    void buildValue(const QString &creationText) override;
    void setValueText(const QString &text);
    virtual void step(bool plus) = 0;

private:
    void Button_triggeredHandler(Button *button);

    Label *_value = nullptr;
    Button *_plus = nullptr;
    Button *_minus = nullptr;
};
