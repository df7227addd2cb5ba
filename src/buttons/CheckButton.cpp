/*
 * Ties the box's check mark, enabled state and opacity to one flag; until buildValue has run,
 * update does nothing and isChecked answers false.
 */
#include "buttons/CheckButton.h"

#include "kit/Check.h"

CheckButton::CheckButton() = default;

void CheckButton::buildValue(const QString &)
{
    _check = addCheck(true);
}

void CheckButton::update(bool flag)
{
    if (!_check)
        return;
    _check->setChecked(flag);
    _check->setEnabled(flag);
    _check->setOpacity(flag ? 1.0 : 0.5);
}

bool CheckButton::isChecked() const
{
    return _check && _check->isChecked();
}
