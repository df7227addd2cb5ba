#include "network/MessageFramer.h"

namespace
{
const QString kOpen = QStringLiteral("<xml>");
const QString kClose = QStringLiteral("</xml>");
} // namespace

std::optional<QString> MessageFramer::feed(QByteArrayView bytes)
{
    const QString chunk = _decoder.decode(bytes);
    if (chunk.isEmpty())
        return std::nullopt;

    const qsizetype open = chunk.indexOf(kOpen);
    const qsizetype close = chunk.indexOf(kClose);

    // The end of the message in hand, possibly followed by the start of the next one.
    if (close >= 0 && (open < 0 || close < open)) {
        QString message = _tempData + chunk.left(close + kClose.size());
        _tempData.clear();
        const QString rest = chunk.mid(close + kClose.size());
        const qsizetype nextOpen = rest.indexOf(kOpen);
        if (nextOpen >= 0 && rest.indexOf(kClose, nextOpen) < 0)
            keepPending(rest.mid(nextOpen));
        return message;
    }

    if (open >= 0) {
        const qsizetype end = chunk.indexOf(kClose, open);
        if (end >= 0) {
            // A whole message; whatever follows it in this arrival is dropped.
            _tempData.clear();
            return chunk.mid(open, end + kClose.size() - open);
        }
        keepPending(chunk.mid(open));
        return std::nullopt;
    }

    appendPending(chunk);
    return std::nullopt;
}

void MessageFramer::keepPending(const QString &text)
{
    _tempData = text.size() > kMaxPendingChars ? QString() : text;
}

void MessageFramer::appendPending(const QString &text)
{
    if (_tempData.size() + text.size() > kMaxPendingChars)
        _tempData.clear();
    else
        _tempData += text;
}
