#include "network/FtpReplyParser.h"

#include <QRegularExpression>

namespace
{
// A control line longer than this is no reply of an FTP server; dropping it bounds the memory.
constexpr qsizetype kMaxLine = 64 * 1024;

QString codeOf(const QString &line)
{
    // The leading code decides; "230" and "227" may come without a blank after them, the others
    // end with one.
    if (line.startsWith(QLatin1String("230")))
        return QStringLiteral("230");
    if (line.startsWith(QLatin1String("227")))
        return QStringLiteral("227");
    for (const char *code : {"220", "331", "226", "550", "450", "426", "530", "221", "150"}) {
        if (line.startsWith(QLatin1String(code) + QLatin1Char(' ')))
            return QString::fromLatin1(code);
    }
    // Some servers word the login as a bare "OK."; a line that carries any other code of its own
    // ("226 Directory send OK.") is that code's, not a login.
    static const QRegularExpression leadingCode(QStringLiteral("^[0-9]{3}([ -]|$)"));
    if (line.contains(QLatin1String("OK.")) && !leadingCode.match(line).hasMatch())
        return QStringLiteral("230");
    return QString();
}
} // namespace

const QStringList &FtpReplyParser::codeOrder()
{
    // "150" and "221" only note the code; they go before the codes that end a request, so that a
    // request that has ended leaves no code behind.
    static const QStringList order = {QStringLiteral("220"), QStringLiteral("331"), QStringLiteral("230"),
                                      QStringLiteral("227"), QStringLiteral("150"), QStringLiteral("221"),
                                      QStringLiteral("226"), QStringLiteral("550"), QStringLiteral("450"),
                                      QStringLiteral("426"), QStringLiteral("530")};
    return order;
}

FtpReplies FtpReplyParser::feed(QByteArrayView bytes)
{
    _pending.append(bytes);
    QStringList seen;
    FtpReplies replies;
    qsizetype start = 0;
    for (qsizetype end = _pending.indexOf('\n'); end >= 0; end = _pending.indexOf('\n', start)) {
        const QString line = QString::fromUtf8(_pending.constData() + start, end - start).trimmed();
        start = end + 1;
        const QString code = codeOf(line);
        if (code.isEmpty() || seen.contains(code))
            continue;
        seen.append(code);
        if (code == QLatin1String("227"))
            replies.passive = passiveAddress(line);
    }
    _pending.remove(0, start);
    if (_pending.size() > kMaxLine)
        _pending.clear();
    for (const QString &code : codeOrder()) {
        if (seen.contains(code))
            replies.codes.append(code);
    }
    return replies;
}

std::optional<FtpPassiveAddress> FtpReplyParser::passiveAddress(const QString &line)
{
    const qsizetype open = line.indexOf(QLatin1Char('('), line.indexOf(QLatin1String("227")));
    const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char(')'), open);
    if (close < 0)
        return std::nullopt;
    QStringList numbers = line.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    if (numbers.size() < 3)
        return std::nullopt;
    bool okLow = false, okHigh = false;
    const int low = numbers.takeLast().trimmed().toInt(&okLow);
    const int high = numbers.takeLast().trimmed().toInt(&okHigh);
    if (!okLow || !okHigh || low < 0 || low > 255 || high < 0 || high > 255 || high * 256 + low == 0)
        return std::nullopt;
    return FtpPassiveAddress{numbers.join(QLatin1Char('.')), static_cast<quint16>(high * 256 + low)};
}
