/*
 * Fills a picker with camera names, announces a newly chosen camera and stores the chosen one on
 * saving. buildValue connects the picker's change signal, so a fill can raise the announcement as
 * well as the operator. The entries stay in _source, where the announcement finds them by position
 * and saveData by text.
 */
#include "buttons/DropDownButton.h"

#include "buttons/TextEntries.h"
#include "config/ScannerData.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/PickerList.h"

DropDownButton::DropDownButton() = default;

void DropDownButton::buildValue(const QString &creationText)
{
    PickerRow::buildValue(creationText);
    connect(picker(), &PickerList::changed, this, &DropDownButton::picker_changedHandler);
}

void DropDownButton::updateALL(const QList<CameraEntry> &list, int listIndex, const QString &)
{
    // Stored before setEntries, because a change signal raised by the fill looks its entry up
    // here.
    _source = list;
    QStringList texts;
    for (const CameraEntry &entry : list)
        texts << entry.text;
    setEntries(textEntries(texts), listIndex);
}

void DropDownButton::picker_changedHandler()
{
    // A fill passes through "nothing chosen" on its way; only a new chosen entry counts.
    const int index = selectedIndex();
    // The comparison is by position: once entry 2 is announced, a pass through -1 and back to 2
    // raises nothing.
    if (index < 0 || index == _announced || index >= _source.size())
        return;
    _announced = index;
    const CameraEntry &entry = _source.at(index);
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::BUTTON_CHANGE_CAMERA, QVariantMap{{QStringLiteral("id"), entry.id},
                                                       {QStringLiteral("text"), entry.text},
                                                       {QStringLiteral("cameraparam"), entry.cameraparam}});
}

void DropDownButton::saveData()
{
    if (selectedIndex() < 0)
        return;
    const QString chosen = selectedText();
    const CameraEntry *match = nullptr;
    // The loop runs to the end on purpose of the last match: with texts A, B, B the third entry
    // wins.
    for (const CameraEntry &entry : std::as_const(_source)) {
        if (entry.text == chosen)
            match = &entry;
    }
    if (!match)
        return;
    const CameraEntry entry = *match;
    writeScannerData([&](ScannerData &data) {
        data.usersettings.cameratyp = entry.id;
        data.usersettings.cameraparam = entry.cameraparam;
    });
}
