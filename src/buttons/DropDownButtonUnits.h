#pragma once

#include "buttons/PickerRow.h"

#include <QStringList>

// The scanner's length unit: one entry per unit text; saving changes the scanner model at once and
// sends the unit to the scanner.
class DropDownButtonUnits : public PickerRow
{
    Q_OBJECT
public:
    DropDownButtonUnits();

    void updateALL(const QStringList &list, int listIndex, const QString &prompt = QString());
    // The chosen unit becomes `currentUnitID` and goes out as "setUnits"; nothing while none is chosen.
    void saveData();

private:
    QStringList _source;
};
