/*
 * Collects the file field of each entry; an empty listing gives an empty list.
 */
#include "support/FtpEntryNames.h"

QStringList entryNames(const QList<FtpEntry> &entries)
{
    QStringList out;
    for (const FtpEntry &e : entries)
        out << e.file;
    return out;
}
