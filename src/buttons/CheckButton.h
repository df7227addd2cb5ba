#pragma once

#include "buttons/SettingsRow.h"

class Check;

// A caption and a check box, checked at first, that its screen greys out and reads itself.
class CheckButton : public SettingsRow
{
    Q_OBJECT
public:
    CheckButton();

    // false: unchecked, disabled and half transparent; true: checked and enabled again, whatever the
    // operator had chosen.
    void update(bool flag);
    using QQuickItem::update;
    bool isChecked() const;

    Check *check() const { return _check; }

protected:
    void buildValue(const QString &creationText) override;

private:
    Check *_check = nullptr;
};
