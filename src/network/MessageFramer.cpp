#include "network/MessageFramer.h"

#include <QtGlobal>

namespace
{
const QString kOpen = QStringLiteral("<xml>");
const QString kClose = QStringLiteral("</xml>");

// The last start tag that lies wholly inside [from, before); -1 when there is none.
qsizetype lastOpenIn(const QString &text, qsizetype from, qsizetype before)
{
    qsizetype last = -1;
    for (qsizetype at = text.indexOf(kOpen, from); at >= 0 && at + kOpen.size() <= before;
         at = text.indexOf(kOpen, at + 1))
        last = at;
    return last;
}
} // namespace

std::optional<QString> MessageFramer::feed(QByteArrayView bytes)
{
    const QString chunk = _decoder.decode(bytes);
    if (chunk.isEmpty())
        return std::nullopt;
    const qsizetype arrivedAt = _tempData.size();
    if (arrivedAt + chunk.size() > kMaxPendingChars) {
        qWarning("Command connection: a message longer than %lld characters is dropped",
                 qlonglong(kMaxPendingChars));
        _tempData.clear();
        return std::nullopt;
    }
    _tempData += chunk;

    // The tags are looked for in everything that has arrived, so that a tag cut between two arrivals
    // still counts; each search starts just before the new text, which keeps the work linear.
    std::optional<QString> first;
    qsizetype segment = 0; // where the text of the next message may begin
    for (qsizetype close = _tempData.indexOf(kClose, qMax<qsizetype>(0, arrivedAt - kClose.size() + 1));
         close >= 0; close = _tempData.indexOf(kClose, segment)) {
        const qsizetype open = lastOpenIn(_tempData, segment, close);
        const qsizetype start = open >= 0 ? open : segment;
        const qsizetype end = close + kClose.size();
        // Further messages of the same arrival are dropped.
        if (!first)
            first = _tempData.mid(start, end - start);
        segment = end;
    }

    // Text before the last start can never belong to a message: a later start abandons an
    // unfinished one.
    const qsizetype searchFrom = first ? segment : qMax<qsizetype>(0, arrivedAt - kOpen.size() + 1);
    const qsizetype open = lastOpenIn(_tempData, searchFrom, _tempData.size());
    _tempData.remove(0, open >= 0 ? open : segment);
    return first;
}
