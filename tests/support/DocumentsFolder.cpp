/*
 * Redirects Qt's documents location through a user-dirs.dirs file in a temporary config folder,
 * and aborts the test run if the redirection does not take effect.
 */
#include "support/DocumentsFolder.h"

#include <QFile>
#include <QStandardPaths>

DocumentsFolder::DocumentsFolder()
{
    qputenv("XDG_CONFIG_HOME", _config.path().toLocal8Bit());
    QFile dirs(_config.path() + QStringLiteral("/user-dirs.dirs"));
    if (!dirs.open(QIODevice::WriteOnly))
        qFatal("cannot write user-dirs.dirs");
    dirs.write("XDG_DOCUMENTS_DIR=\"" + _documents.path().toUtf8() + "\"\n");
    // Closing flushes the line to disk before Qt looks it up.
    dirs.close();
    if (QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) != _documents.path())
        qFatal("the documents folder could not be redirected");
}
