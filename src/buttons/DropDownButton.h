#pragma once

#include "buttons/PickerRow.h"

#include "config/ScannerRecords.h"

#include <QList>

// The camera of the next scan, with the exposure for the camera that has several. Every change of the
// choice, the operator's or a fill's, raises "buttonChangeCamera" with the camera entry, which the
// thermal-camera row follows.
class DropDownButton : public PickerRow
{
    Q_OBJECT
public:
    DropDownButton();

    // Entries from the camera list, then the entry at `listIndex` is chosen (-1: none).
    void updateALL(const QList<CameraEntry> &list, int listIndex, const QString &prombt = QString());
    // The camera and exposure of the entry whose text is the chosen one (the last such entry).
    void saveData();

protected:
    void buildValue(const QString &creationText) override;

private:
    void picker_changedHandler();

    QList<CameraEntry> _source;
    int _announced = -1;
};
