#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the desktop's documents folder at a fresh folder of the test's own (Qt reads it from
// user-dirs.dirs in the config folder, which moves to a fresh folder too), so no test touches the real ones.
class DocumentsFolder
{
public:
    DocumentsFolder();
    QString path() const { return _documents.path(); }

private:
    QTemporaryDir _config;
    QTemporaryDir _documents;
};
