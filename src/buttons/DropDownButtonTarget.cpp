/*
 * Offers the internal drive and the mounted USB drives, and turns a pick into a folder listing on
 * that drive. updateALL() keeps the drive record, in which driveIdOf() later finds the id behind a
 * shown name. Both a pick and a change of mounted drives end in listDrive(), which sets the
 * current drive and orders the listing; saveData() sets the drive too, but orders nothing.
 */
#include "buttons/DropDownButtonTarget.h"

#include "buttons/TextEntries.h"
#include "config/ScannerData.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/PickerList.h"

namespace
{
constexpr double kPopUpMinHeight = 10;
}

DropDownButtonTarget::DropDownButtonTarget() = default;

DropDownButtonTarget::~DropDownButtonTarget()
{
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

void DropDownButtonTarget::buildValue(const QString &creationText)
{
    PickerRow::buildValue(creationText);
    picker()->setPopUpMinHeight(kPopUpMinHeight);
    picker()->setTypicalItem(QVariantMap{{QStringLiteral("text"), QStringLiteral("Looonngggg")}});
    connect(this, &PickerRow::picked, this, &DropDownButtonTarget::picker_pickedHandler);
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::SCANNER_MOUNTED_CHANGE, this,
                                                        &DropDownButtonTarget::scannerMountedChange_Handler);
}

void DropDownButtonTarget::updateALL(const MountedRecord &mounted, const QString &selected)
{
    _mounted = mounted;
    QList<const DriveEntry *> drives{&mounted.intern};
    for (const DriveEntry *usb : {&mounted.usb1, &mounted.usb2}) {
        if (usb->mounted == QLatin1String("1"))
            drives.append(usb);
    }
    QStringList texts;
    int chosen = -1;
    for (const DriveEntry *drive : drives) {
        // The size before the append is this drive's entry position, so with usb1 absent and usb2
        // mounted, usb2 is entry 1.
        if (drive->send == selected && chosen < 0)
            chosen = int(texts.size());
        texts << drive->name;
    }
    // An unmatched `selected` leaves -1, which becomes 0: the internal drive, first in the list.
    setEntries(textEntries(texts), qMax(chosen, 0));
    _handlesPicks = true;
}

QString DropDownButtonTarget::driveIdOf(const QString &text) const
{
    for (const DriveEntry *drive : {&_mounted.intern, &_mounted.usb1, &_mounted.usb2}) {
        if (drive->name == text)
            return drive->send;
    }
    return QString();
}

void DropDownButtonTarget::picker_pickedHandler()
{
    if (_handlesPicks && selectedIndex() >= 0)
        listDrive(driveIdOf(selectedText()));
}

void DropDownButtonTarget::listDrive(const QString &driveId)
{
    writeScannerData([&](ScannerData &data) {
        data.currentDrive = driveId;
        data.ftpCommand = QStringLiteral("LIST");
        // The root folder "" gives "/", and "a/b" gives "/a/b". The order below carries just its
        // name, so drive, command and path are written first.
        data.ftpCommandParams = QLatin1Char('/') + data.ftpFolder.selectedFolder;
    });
    BusRequests::sendOrderSequence(QStringList{QStringLiteral("FTPCommand")});
}

void DropDownButtonTarget::scannerMountedChange_Handler(GlobalEvent &event)
{
    _handlesPicks = false;
    const QString intern = QStringLiteral("intern");
    updateALL(event.value(QStringLiteral("mounted")).value<MountedRecord>(), intern);
    // Ordered directly, because a fill sends no picked().
    listDrive(intern);
}

void DropDownButtonTarget::saveData()
{
    if (selectedIndex() < 0)
        return;
    const QString driveId = driveIdOf(selectedText());
    // An empty id means that no drive bears the shown name; the stored drive then stays.
    if (driveId.isEmpty())
        return;
    writeScannerData([&](ScannerData &data) { data.usersettings.drive = data.currentDrive = driveId; });
}
