/*
 * Turns the scanner's level text into a check mark and, on saving, the mark back into "0", "1" or
 * "2"; neither direction does anything until buildValue has made the box.
 */
#include "buttons/CheckWithLabelButton.h"

#include "config/ScannerData.h"
#include "config/ScannerNumber.h"
#include "kit/Check.h"

CheckWithLabelButton::CheckWithLabelButton() = default;

void CheckWithLabelButton::buildValue(const QString &)
{
    _check = addCheck(false);
}

void CheckWithLabelButton::updateALL(const QString &checked, const QString &)
{
    if (!_check)
        return;
    // A text that is no number still counts as "on": only an empty text or a zero leaves the box empty.
    const std::optional<double> number = scannerNumber(checked);
    _check->setChecked(!checked.trimmed().isEmpty() && (!number || *number != 0));
}

void CheckWithLabelButton::saveData()
{
    if (!_check)
        return;
    const bool checked = _check->isChecked();
    writeScannerData([checked](ScannerData &data) {
        // The compensator is read from the model at save time: a checked box gives "2" when it
        // equals 1, and "1" when it is another number or no number at all.
        const std::optional<double> compensator = scannerNumber(data.info.compensator);
        data.usersettings.uselevel = !checked                           ? QStringLiteral("0")
                                     : compensator && *compensator == 1 ? QStringLiteral("2")
                                                                        : QStringLiteral("1");
    });
}
