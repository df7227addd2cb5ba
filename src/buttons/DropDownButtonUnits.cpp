/*
 * Uses the unit's text as both label and id: saving writes the chosen text into the scanner data,
 * then sends the same text as the order's parameter.
 */
#include "buttons/DropDownButtonUnits.h"

#include "buttons/TextEntries.h"
#include "config/ScannerData.h"
#include "controllers/GlobalEventDispatcher.h"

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
    // A text that is not in the last filled list reaches neither the model nor the scanner.
    if (!_source.contains(chosen))
        return;
    writeScannerData([&](ScannerData &data) { data.units.currentUnitID = chosen; });
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE,
        QVariantMap{{QStringLiteral("orderSequnce"), QStringList{QStringLiteral("setUnits")}},
                    {QStringLiteral("params"), chosen}});
}
