/*
 * Shows each range in the current temperature unit and follows the camera choice announced on the
 * dispatcher. updateALL keeps the records and builds their texts with textOf; saveData builds the
 * texts again to find the record behind the chosen one, so both depend on the unit in the shared
 * scanner data. The listener is added in buildValue and removed in the destructor.
 */
#include "buttons/DropDownButtonTCam.h"

#include "config/DynamicConfig.h"
#include "config/ScannerData.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/PickerList.h"

namespace
{
constexpr double kDisabledOpacity = 0.5;
}

DropDownButtonTCam::DropDownButtonTCam() : _scannerData(&DynamicConfig::instance()->scannerData()) {}

DropDownButtonTCam::~DropDownButtonTCam()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

void DropDownButtonTCam::buildValue(const QString &creationText)
{
    PickerRow::buildValue(creationText);
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::BUTTON_CHANGE_CAMERA, this,
                                                        &DropDownButtonTCam::buttonChangeCamera_Handler);
}

QString DropDownButtonTCam::textOf(const TcameraEntry &entry) const
{
    // Any unit id other than "c" selects textF.
    return _scannerData->temperature.currentTemperatureID == QLatin1String("c") ? entry.textC : entry.textF;
}

void DropDownButtonTCam::updateALL(const QList<TcameraEntry> &list, int listIndex, const QString &)
{
    _source = list;
    QVariantList entries;
    for (const TcameraEntry &entry : list)
        entries << QVariantMap{{QStringLiteral("id"), entry.id}, {QStringLiteral("text"), textOf(entry)}};
    setEntries(entries, listIndex);
}

void DropDownButtonTCam::buttonChangeCamera_Handler(GlobalEvent &event)
{
    if (!picker())
        return;
    const QString id = event.value(QStringLiteral("id")).toString();
    const bool usable = id.isEmpty() || id == QLatin1String("x-eye");
    picker()->setEnabled(usable);
    picker()->setOpacity(usable ? 1.0 : kDisabledOpacity);
    // saveData does not look at the enabled state, so moving to the first entry keeps an earlier
    // pick from being saved for a camera that does not allow it.
    if (!usable)
        picker()->setSelectedIndex(0);
}

void DropDownButtonTCam::saveData()
{
    if (selectedIndex() < 0)
        return;
    const QString chosen = selectedText();
    // The optional tells "no match" from a match whose id is empty; the latter is still written.
    std::optional<QString> id;
    for (const TcameraEntry &entry : std::as_const(_source)) {
        if (textOf(entry) == chosen)
            id = entry.id;
    }
    if (!id)
        return;
    writeScannerData([&](ScannerData &data) { data.usersettings.tcamera = *id; });
}
