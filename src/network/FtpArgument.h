#pragma once

#include <QString>

namespace FtpArgument
{
// Whether a path (folder and file names come from the scanner) can stand in an FTP command: a line
// break would end the command and start another one, other control characters garble it.
bool isSafe(const QString &argument);
} // namespace FtpArgument
