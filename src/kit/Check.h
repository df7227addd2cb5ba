#pragma once

#include "kit/Button.h"

// The check box: a toggle button whose selected state is "checked".
class Check : public Button
{
    Q_OBJECT
public:
    Check();

    bool isChecked() const { return isSelected(); }
    void setChecked(bool checked) { setSelected(checked); }
};
