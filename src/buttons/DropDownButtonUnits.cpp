/*
 * Offers unit texts that double as their own ids, so saving writes the chosen text to the scanner
 * model and sends it unchanged.
 */
#include "buttons/DropDownButtonUnits.h"

#include "buttons/TextEntries.h"
#include "config/ScannerData.h"
#include "controllers/BusRequests.h"

DropDownButtonUnits::DropDownButtonUnits() = default;

void DropDownButtonUnits::updateALL(const QStringList &list, int listIndex, const QString &)
{
    _source = list;
    setEntries(textEntries(list), listIndex);
}

void DropDownButtonUnits::saveData()
{
    if (selectedIndex() < 0)
        return;
    const QString chosen = selectedText();
    // A text outside the last filled list is neither stored nor sent.
    if (!_source.contains(chosen))
        return;
    writeScannerData([&](ScannerData &data) { data.units.currentUnitID = chosen; });
    BusRequests::sendOrderSequence(QStringList{QStringLiteral("setUnits")}, chosen);
}
