#include "network/FtpListingParser.h"

#include <QRegularExpression>

namespace
{
// No listing line comes near this; a peer that never ends its line must not eat memory.
constexpr qsizetype kMaxLine = 64 * 1024;
} // namespace

void FtpListingParser::feed(QByteArrayView bytes, FtpFolderRecord &folder)
{
    _pending.append(bytes);
    qsizetype start = 0;
    for (qsizetype end = _pending.indexOf('\n'); end >= 0; end = _pending.indexOf('\n', start)) {
        takeLine(start, end, folder);
        start = end + 1;
    }
    _pending.remove(0, start);
    if (_pending.size() > kMaxLine)
        _pending.clear();
}

void FtpListingParser::finish(FtpFolderRecord &folder)
{
    if (!_pending.isEmpty())
        takeLine(0, _pending.size(), folder);
    _pending.clear();
}

void FtpListingParser::reset()
{
    _pending.clear();
    _keptBytes = 0;
    _overflowed = false;
}

void FtpListingParser::takeLine(qsizetype start, qsizetype end, FtpFolderRecord &folder)
{
    if (_overflowed)
        return;
    if (end > start && _pending.at(end - 1) == '\r')
        --end;
    const std::optional<FtpEntry> entry = parseLine(QString::fromUtf8(_pending.constData() + start, end - start));
    if (!entry)
        return;
    const qsizetype entries =
        folder.currentFolder.size() + folder.currentFiles.size() + folder.currentProjectFiles.size();
    _keptBytes += end - start;
    if (entries >= kMaxEntries || _keptBytes > kMaxKeptBytes) {
        _overflowed = true;
        return;
    }
    add(*entry, folder);
}

std::optional<FtpEntry> FtpListingParser::parseLine(const QString &line)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^([-dbclps])([-rwxs]{9})[ \\t]+([0-9]+)[ \\t]+([A-Za-z0-9_]+)[ \\t]+([A-Za-z0-9_]+)[ \\t]+([0-9]+)[ "
        "\\t]+"
        "([A-Za-z0-9_]{3}[ \\t]+[0-9]{1,2}[ \\t]+(?:[0-9]{1,2}:[0-9]{1,2}|[0-9]{4}))[ \\t]+(.+)$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return FtpEntry{match.captured(1), match.captured(2), match.captured(3), match.captured(4),
                    match.captured(5), match.captured(6), match.captured(7), match.captured(8)};
}

void FtpListingParser::add(const FtpEntry &entry, FtpFolderRecord &folder)
{
    if (entry.file.startsWith(QLatin1Char('.')))
        return;
    if (entry.type == QLatin1String("d")) {
        folder.currentFolder.append(entry);
        return;
    }
    if (entry.type != QLatin1String("-"))
        return;
    const QString extension = entry.file.section(QLatin1Char('.'), -1);
    FtpEntry listed = entry;
    if (extension == QLatin1String("qvs")) {
        listed.file.chop(4);
        folder.currentFiles.append(listed);
    } else if (extension == QLatin1String("qvprj")) {
        listed.file.chop(6);
        folder.currentProjectFiles.append(listed);
    }
}
