/*
 * Turns files and folders on disk into the text of an FTP listing. folder writes the entries "."
 * and "..", then one line for each entry sorted by name, and line formats each of them from the
 * file's current details. All lines of one listing share the same "now", so they judge age alike.
 */
#include "FtpListing.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

QByteArray FtpListing::line(const QString &localPath, const QString &name, const QDateTime &now)
{
    const QFileInfo info(localPath);
    const QFileDevice::Permissions p = info.permissions();
    QString perms;
    perms += info.isDir() ? QLatin1Char('d') : QLatin1Char('-');
    // The bits stand in the same order as the letters below, so index i picks both. A file with
    // mode 644 gives "-rw-r--r--".
    const QFileDevice::Permission bits[9] = {
        QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
        QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
        QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther};
    const char letters[] = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        perms += (p & bits[i]) ? QLatin1Char(letters[i]) : QLatin1Char('-');
    const QDateTime modified = info.lastModified();
    // The C locale keeps month names English whatever the host's language, as clients parse them.
    const QLocale c = QLocale::c();
    // Like ls: the time for entries of the last half year, the year for older ones.
    const bool recent = modified.daysTo(now) < 180 && modified <= now.addSecs(3600);
    // The fifth of March gives "Mar  5 14:07" or "Mar  5  2021"; the extra blank before the year
    // keeps both forms equally wide. A time up to an hour ahead of now still counts as recent.
    const QString when = c.toString(modified, QStringLiteral("MMM")) + QLatin1Char(' ') +
                         QStringLiteral("%1").arg(modified.date().day(), 2) + QLatin1Char(' ') +
                         (recent ? c.toString(modified, QStringLiteral("hh:mm"))
                                 : QStringLiteral(" %1").arg(modified.date().year()));
    const qint64 size = info.isDir() ? 4096 : info.size();
    const QString text = QStringLiteral("%1 %2 scanner  scanner  %3 %4 %5\r\n")
                             .arg(perms)
                             .arg(info.isDir() ? 2 : 1, 4)
                             .arg(size, 10)
                             .arg(when, name);
    return text.toUtf8();
}

QByteArray FtpListing::folder(const QString &localPath, const QDateTime &now)
{
    QByteArray out = line(localPath, QStringLiteral("."), now);
    out += line(localPath + QStringLiteral("/.."), QStringLiteral(".."), now);
    const QDir dir(localPath);
    // Hidden entries such as ".temp" are listed too. The dot entries are left out here because
    // they were added above.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries)
        out += line(entry.filePath(), entry.fileName(), now);
    return out;
}
