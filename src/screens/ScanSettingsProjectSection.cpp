/*
 * Builds the project, file name and path rows, fills them from the scanner model and passes the
 * save on to each. build() has to come first; until then fill() and save() do nothing.
 */
#include "screens/ScanSettingsProjectSection.h"

#include "config/DynamicConfig.h"
#include "config/ScannerData.h"
#include "kit/ItemTree.h"
#include "locale/LocaleText.h"

void ScanSettingsProjectSection::build(QQuickItem *container)
{
    const double gap = 20 * DynamicConfig::instance()->number(QStringLiteral("scale"));
    double y = 0;
    auto place = [&](auto *row, const char *captionKey) {
        row->create(localeText(QString::fromLatin1(captionKey)));
        addChild(container, row);
        // The height is read after create() and addChild(), and moves the next row down: at scale
        // 1, a 60 high row at 0 puts the next one at 80.
        row->setY(y);
        y += row->height() + gap;
        return row;
    };
    _project = place(new DropDownInputButtonProject, "LABEL_SCAN_SETTINGS_PROJECT");
    _file = place(new DropDownInputButtonFile, "LABEL_SCAN_SETTINGS_FILENAME");
    _path = place(new DropDownInputButtonPath, "LABEL_SCAN_SETTINGS_PATH");
}

int ScanSettingsProjectSection::findInArrayFile(const QList<FtpEntry> &list, const QString &file)
{
    // The comparison is exact and case-sensitive, and of several equal names the first wins.
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].file == file)
            return i;
    }
    return -1;
}

void ScanSettingsProjectSection::fill(const ScannerData &data)
{
    // The path row is built last, so its presence shows that all three exist. It turns null again
    // when the container deletes its rows.
    if (!_path)
        return;
    const FtpFolderRecord &folder = data.ftpFolder;
    const UsersettingsRecord &settings = data.usersettings;
    // A stored name that the listing lacks gives index -1, but its text is still handed to the
    // row.
    _project->updateALL(folder.currentProjectFiles,
                        findInArrayFile(folder.currentProjectFiles, settings.project), settings.project);
    _file->updateALL(folder.currentFiles, findInArrayFile(folder.currentFiles, settings.filenext),
                     settings.filenext);
    // The path row asks for its folder's listing, which refills all three.
    _path->updateALL(folder.currentFolder, findInArrayFile(folder.currentFolder, settings.path),
                     settings.path);
}

void ScanSettingsProjectSection::save()
{
    if (!_path)
        return;
    _project->saveData();
    _file->saveData();
    _path->saveData();
}
