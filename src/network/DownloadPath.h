#pragma once

#include <QString>

// Where downloads land: `appRootDirName` under the documents folder. Names that come from the
// scanner (the serial number of the report file) cannot leave that folder.
namespace DownloadPath
{
QString folder();
// The file name made safe: separators and control characters become "_", and a name that would
// mean the folder itself or its parent gets a leading "_".
QString safeFileName(const QString &filename);
// The local path of a downloaded file; always inside folder().
QString localFile(const QString &filename);
} // namespace DownloadPath
