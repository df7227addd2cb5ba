#pragma once

#include "buttons/BrowseNameRow.h"

// The file name of the next scan, typed or picked from the scans in the path row's folder.
class DropDownInputButtonFile : public BrowseNameRow
{
    Q_OBJECT
protected:
    QString promptKey() const override { return QStringLiteral("LABEL_SCAN_SETTINGS_FILENAME"); }
    QString emptyListKey() const override { return QStringLiteral("LABEL_SCAN_SETTINGS_NOFILEPATH"); }
    const QList<FtpEntry> &namesIn(const FtpFolderRecord &folder) const override
    {
        return folder.currentFiles;
    }
    void writeValue(UsersettingsRecord &settings, const QString &value) const override
    {
        settings.file = settings.filenext = value;
    }
};
