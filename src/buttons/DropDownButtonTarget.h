#pragma once

#include "buttons/PickerRow.h"

#include "config/ScannerRecords.h"

class GlobalEvent;

// The drive that takes the next scan: the internal drive and the mounted USB drives. The operator's pick
// also makes that drive the current FTP drive and orders a listing of the current folder on it; a drive
// plugged in or pulled out while the row is shown brings the row back to the internal drive.
class DropDownButtonTarget : public PickerRow
{
    Q_OBJECT
public:
    DropDownButtonTarget();
    ~DropDownButtonTarget() override;

    // Entries from the drive record; `selected` (a drive id) is chosen, else the internal drive.
    void updateALL(const MountedRecord &mounted, const QString &selected);
    // `drive` of the user settings and the current drive := the chosen drive's id.
    void saveData();

    void scannerMountedChange_Handler(GlobalEvent &event);

protected:
    void buildValue(const QString &creationText) override;
    double popUpMaxHeight() const override { return 0; }

private:
    void picker_pickedHandler();
    // The drive id of an entry's text: the first of intern, usb1, usb2 whose name equals it.
    QString driveIdOf(const QString &text) const;
    void listDrive(const QString &driveId);

    MountedRecord _mounted;
    bool _handlesPicks = false;
};
