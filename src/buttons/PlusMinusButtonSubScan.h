#pragma once

#include "buttons/PlusMinusButton.h"

// The resolution of area sub-scans: steps like the scan's resolution, but is kept on the device (the
// persisted "subScan") and never goes into the scanner's user settings.
class PlusMinusButtonSubScan : public PlusMinusButton
{
    Q_OBJECT
public:
    PlusMinusButtonSubScan();

protected:
    void saveId(const QString &id) override;
};
