#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// "LIST" output in the long Unix form, one line per entry with CR LF, "." and ".." first.
namespace FtpListing
{
QByteArray folder(const QString &localPath, const QDateTime &now = QDateTime::currentDateTime());
QByteArray line(const QString &localPath, const QString &name,
                const QDateTime &now = QDateTime::currentDateTime());
} // namespace FtpListing
