#pragma once

#include "buttons/BrowseNameRow.h"

// The project of the next scan, typed or picked from the project files in the path row's folder.
class DropDownInputButtonProject : public BrowseNameRow
{
    Q_OBJECT
protected:
    QString promptKey() const override { return QStringLiteral("LABEL_SCAN_SETTINGS_PROJECT_PROMPT"); }
    QString emptyListKey() const override { return QStringLiteral("LABEL_SCAN_SETTINGS_NOPROJECTPATH"); }
    const QList<FtpEntry> &namesIn(const FtpFolderRecord &folder) const override
    {
        return folder.currentProjectFiles;
    }
    void writeValue(UsersettingsRecord &settings, const QString &value) const override
    {
        settings.project = value;
    }
};
