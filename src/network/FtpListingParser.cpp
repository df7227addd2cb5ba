#include "network/FtpListingParser.h"

#include <QStringView>

#include <limits>

namespace
{
// No listing line comes near this; a peer that never ends its line must not eat memory.
constexpr qsizetype kMaxLine = 64 * 1024;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isFigure(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isWordChar(QChar c)
{
    return isFigure(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isType(QChar c)
{
    return QStringView(u"-dbclps").contains(c);
}

bool isPermission(QChar c)
{
    return QStringView(u"-rwxs").contains(c);
}

// Reads a listing line left to right. Each field before the name is one run of its own characters
// up to a blank, so a run of the wrong length fails the line: no field can give characters to
// another. Once a read fails, every later one fails too.
class LineReader
{
public:
    using Accepts = bool (*)(QChar);

    explicit LineReader(QStringView line) : _line(line) {}

    bool ok() const { return _ok; }
    qsizetype position() const { return _at; }
    QStringView since(qsizetype start) const { return _line.sliced(start, _at - start); }
    QStringView rest() const { return _ok ? _line.sliced(_at) : QStringView(); }

    QStringView one(Accepts accepts)
    {
        if (!_ok || _at == _line.size() || !accepts(_line[_at]))
            return fail();
        return _line.sliced(_at++, 1);
    }
    // The whole run of `accepts` characters from here, which must have `least` to `most` of them.
    QStringView run(Accepts accepts, qsizetype least = 1,
                    qsizetype most = std::numeric_limits<qsizetype>::max())
    {
        const qsizetype start = _at;
        while (_ok && _at < _line.size() && accepts(_line[_at]))
            ++_at;
        const qsizetype length = _at - start;
        return _ok && length >= least && length <= most ? since(start) : fail();
    }
    qsizetype blanks() { return run(isBlank).size(); }
    bool skip(QChar c)
    {
        if (!_ok || _at == _line.size() || _line[_at] != c)
            return false;
        ++_at;
        return true;
    }

private:
    QStringView fail()
    {
        _ok = false;
        return QStringView();
    }

    QStringView _line;
    qsizetype _at = 0;
    bool _ok = true;
};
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
    _previous = FtpEntry{};
}

void FtpListingParser::takeLine(qsizetype start, qsizetype end, FtpFolderRecord &folder)
{
    if (_overflowed)
        return;
    if (end > start && _pending.at(end - 1) == '\r')
        --end;
    const QString line = QString::fromUtf8(_pending.constData() + start, end - start);
    const std::optional<LineFields> fields = matchLine(line);
    if (!fields)
        return;
    const qsizetype entries =
        folder.currentFolder.size() + folder.currentFiles.size() + folder.currentProjectFiles.size();
    _keptBytes += end - start;
    if (entries >= kMaxEntries || _keptBytes > kMaxKeptBytes) {
        _overflowed = true;
        return;
    }
    add(entryFrom(*fields), folder);
}

std::optional<FtpListingParser::LineFields> FtpListingParser::matchLine(QStringView line)
{
    // A line end at the very end is no part of the name; one anywhere else fails the line.
    if (line.endsWith(u'\n'))
        line.chop(1);
    LineReader reader(line);
    const QStringView type = reader.one(isType);
    const QStringView perms = reader.run(isPermission, 9, 9);
    reader.blanks();
    const QStringView items = reader.run(isFigure);
    reader.blanks();
    const QStringView owner = reader.run(isWordChar);
    reader.blanks();
    const QStringView group = reader.run(isWordChar);
    reader.blanks();
    const QStringView size = reader.run(isFigure);
    reader.blanks();

    // The date: a three-character month, a day, then a time ("9:05") or a year.
    const qsizetype dateStart = reader.position();
    reader.run(isWordChar, 3, 3);
    reader.blanks();
    reader.run(isFigure, 1, 2);
    reader.blanks();
    const qsizetype hourOrYear = reader.run(isFigure, 1, 4).size();
    if (reader.skip(u':') ? hourOrYear > 2 || reader.run(isFigure, 1, 2).isEmpty() : hourOrYear != 4)
        return std::nullopt;
    const QStringView date = reader.since(dateStart);

    // The name is the rest of the line, at least one character: when only blanks follow the date,
    // the last of them is the name.
    const qsizetype blanksBeforeName = reader.blanks();
    QStringView name = reader.rest();
    if (name.isEmpty() && blanksBeforeName > 1)
        name = line.last(1);
    if (!reader.ok() || name.isEmpty() || name.contains(u'\n'))
        return std::nullopt;
    return LineFields{type, perms, items, owner, group, size, date, name};
}
std::optional<FtpEntry> FtpListingParser::parseLine(const QString &line)
{
    const std::optional<LineFields> f = matchLine(line);
    if (!f)
        return std::nullopt;
    return FtpEntry{f->type.toString(),  f->perms.toString(), f->items.toString(), f->owner.toString(),
                    f->group.toString(), f->size.toString(),  f->date.toString(),  f->file.toString()};
}

// The lines of a listing repeat most fields of the line before them; those share its strings.
FtpEntry FtpListingParser::entryFrom(const LineFields &f)
{
    const auto shared = [](QStringView field, QString &last) {
        if (field != last)
            last = field.toString();
        return last;
    };
    FtpEntry &p = _previous;
    return FtpEntry{shared(f.type, p.type),   shared(f.perms, p.perms), shared(f.items, p.items),
                    shared(f.owner, p.owner), shared(f.group, p.group), shared(f.size, p.size),
                    shared(f.date, p.date),   f.file.toString()};
}

void FtpListingParser::add(FtpEntry entry, FtpFolderRecord &folder)
{
    if (entry.file.startsWith(QLatin1Char('.')))
        return;
    if (entry.type == QLatin1String("d")) {
        folder.currentFolder.append(std::move(entry));
        return;
    }
    if (entry.type != QLatin1String("-"))
        return;
    // The text after the last dot; the whole name when it has none.
    const QStringView extension =
        QStringView(entry.file).sliced(entry.file.lastIndexOf(QLatin1Char('.')) + 1);
    if (extension == QLatin1String("qvs")) {
        entry.file.chop(4);
        folder.currentFiles.append(std::move(entry));
    } else if (extension == QLatin1String("qvprj")) {
        entry.file.chop(6);
        folder.currentProjectFiles.append(std::move(entry));
    }
}
