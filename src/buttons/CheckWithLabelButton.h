#pragma once

#include "buttons/SettingsRow.h"

class Check;

// A caption and a check box for the level or compensator of the next scan.
class CheckWithLabelButton : public SettingsRow
{
    Q_OBJECT
public:
    CheckWithLabelButton();

    // The scanner's `uselevel`: "" and 0 leave the box unchecked; any other text checks it.
    void updateALL(const QString &checked, const QString &prombt = QString());
    // 0 unchecked; checked, 2 on a scanner with a compensator, else 1.
    void saveData();

    Check *check() const { return _check; }

protected:
    void buildValue(const QString &creationText) override;

private:
    Check *_check = nullptr;
};
