/*
 * Fills the picker with the scanner's temperature units and, on saving, maps the chosen text back
 * to its id, which goes into the scanner model and then out as an order.
 */
#include "buttons/DropDownButtonTemperature.h"

#include "config/ScannerData.h"
#include "controllers/BusRequests.h"

DropDownButtonTemperature::DropDownButtonTemperature() = default;

void DropDownButtonTemperature::updateALL(const QList<TemperatureEntry> &list, int listIndex, const QString &)
{
    _source = list;
    QVariantList entries;
    for (const TemperatureEntry &entry : list)
        entries << QVariantMap{{QStringLiteral("id"), entry.id}, {QStringLiteral("text"), entry.text}};
    setEntries(entries, listIndex);
}

void DropDownButtonTemperature::saveData()
{
    if (selectedIndex() < 0)
        return;
    const QString chosen = selectedText();
    // The first entry with the chosen text wins; without a match, neither the model changes nor an
    // order goes out.
    auto match = std::find_if(_source.cbegin(), _source.cend(),
                              [&](const TemperatureEntry &entry) { return entry.text == chosen; });
    if (match == _source.cend())
        return;
    const QString id = match->id;
    writeScannerData([&](ScannerData &data) { data.temperature.currentTemperatureID = id; });
    BusRequests::sendOrderSequence(QStringList{QStringLiteral("setTemperature")}, id);
}
