#pragma once

#include "config/ScannerRecords.h"

#include <QString>
#include <QStringList>

#include <optional>

// The drives the data manager's callout offers: the internal drive always, then each USB drive whose
// `mounted` is "1", shown by their display names. It keeps the record it was built from, to turn a
// picked name back into a drive id.
class DataManagerDriveList
{
public:
    DataManagerDriveList() = default;
    // Marks the entry whose drive id is `selected`, the first when none is.
    DataManagerDriveList(const MountedRecord &mounted, const QString &selected);

    QStringList names() const { return _names; }
    int markedIndex() const { return _marked; }
    // The drive id of a picked name: the first of intern, usb1, usb2 whose name matches.
    std::optional<QString> sendOf(const QString &name) const;

private:
    MountedRecord _mounted;
    QStringList _names;
    int _marked = -1;
};
