#pragma once

#include "buttons/PickerRow.h"

#include "config/ScannerRecords.h"

#include <QList>

// The scanner's temperature unit: entries show the units' texts and keep their ids; saving changes the
// scanner model at once and sends the id to the scanner.
class DropDownButtonTemperature : public PickerRow
{
    Q_OBJECT
public:
    DropDownButtonTemperature();

    void updateALL(const QList<TemperatureEntry> &list, int listIndex, const QString &prompt = QString());
    // The chosen unit's id becomes `currentTemperatureID` and goes out as "setTemperature"; nothing while
    // none is chosen.
    void saveData();

private:
    QList<TemperatureEntry> _source;
};
