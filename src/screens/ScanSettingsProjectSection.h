#pragma once

#include "buttons/DropDownInputButtonFile.h"
#include "buttons/DropDownInputButtonPath.h"
#include "buttons/DropDownInputButtonProject.h"

#include <QPointer>

struct ScannerData;

// The rows of the scan settings' Project section (project, file name and path, each typed or browsed
// on the scanner's drive). The screen hands it the section's container and calls it at the places of
// its build, fill and save order; the section keeps its rows to itself.
class ScanSettingsProjectSection
{
public:
    // Creates the rows into `container` (the screen places the container and freezes it).
    void build(QQuickItem *container);
    void fill(const ScannerData &data);
    void save();

    // The position of the first entry named `file`, -1 for none.
    static int findInArrayFile(const QList<FtpEntry> &list, const QString &file);

    DropDownInputButtonProject *project() const { return _project; }
    DropDownInputButtonFile *file() const { return _file; }
    DropDownInputButtonPath *path() const { return _path; }

private:
    // The container deletes the rows with itself.
    QPointer<DropDownInputButtonProject> _project;
    QPointer<DropDownInputButtonFile> _file;
    QPointer<DropDownInputButtonPath> _path;
};
