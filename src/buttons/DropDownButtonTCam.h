#pragma once

#include "buttons/PickerRow.h"

#include "config/ScannerRecords.h"

#include <QList>

class GlobalEvent;
struct ScannerData;

// The thermal camera's temperature range, shown in the scanner's temperature unit. It can be chosen only
// while the camera row shows no camera or the integrated camera without its lighting; any other camera
// greys it out and sets it to its first entry.
class DropDownButtonTCam : public PickerRow
{
    Q_OBJECT
public:
    DropDownButtonTCam();
    ~DropDownButtonTCam() override;

    // Entries from the thermal-camera list in the unit, then the entry at `listIndex` (-1: none).
    void updateALL(const QList<TcameraEntry> &list, int listIndex, const QString &prombt = QString());
    // The id of the entry whose text in the unit is the chosen one (the last such entry); also while
    // greyed out.
    void saveData();

    void buttonChangeCamera_Handler(GlobalEvent &event);

protected:
    void buildValue(const QString &creationText) override;

private:
    QString textOf(const TcameraEntry &entry) const;

    const ScannerData *_scannerData;
    QList<TcameraEntry> _source;
};
