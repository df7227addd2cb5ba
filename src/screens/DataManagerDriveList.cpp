/*
 * Lists drive names in the fixed order intern, usb1, usb2 and maps a name back to its id.
 */
#include "screens/DataManagerDriveList.h"

DataManagerDriveList::DataManagerDriveList(const MountedRecord &mounted, const QString &selected)
    : _mounted(mounted)
{
    QStringList ids;
    for (const DriveEntry *drive : {&mounted.intern, &mounted.usb1, &mounted.usb2}) {
        if (drive != &mounted.intern && drive->mounted != QLatin1String("1"))
            continue;
        _names.append(drive->name);
        ids.append(drive->send);
    }
    // indexOf() gives -1 for an id not listed; qMax() turns that into 0, the internal drive.
    _marked = qMax(0, int(ids.indexOf(selected)));
}

std::optional<QString> DataManagerDriveList::sendOf(const QString &name) const
{
    // Searches the whole record, including USB drives left out of names().
    for (const DriveEntry *drive : {&_mounted.intern, &_mounted.usb1, &_mounted.usb2}) {
        if (drive->name == name)
            return drive->send;
    }
    return std::nullopt;
}
