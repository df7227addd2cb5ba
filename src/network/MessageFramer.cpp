#include "network/MessageFramer.h"

#include <QtGlobal>

namespace
{
// ASCII tags: in UTF-8 their bytes never stand inside another character, so the bytes can be cut
// into messages before they are decoded, and a character cut between arrivals stays whole.
constexpr QByteArrayView kOpen("<xml>");
constexpr QByteArrayView kClose("</xml>");

// The last start tag that lies wholly inside [from, before); -1 when there is none.
qsizetype lastOpenIn(const QByteArray &bytes, qsizetype from, qsizetype before)
{
    qsizetype last = -1;
    for (qsizetype at = bytes.indexOf(kOpen, from); at >= 0 && at + kOpen.size() <= before;
         at = bytes.indexOf(kOpen, at + 1))
        last = at;
    return last;
}

void warnTooLong()
{
    qWarning("Command connection: a message longer than %lld bytes is dropped",
             qlonglong(MessageFramer::kMaxPendingBytes));
}
} // namespace

QStringList MessageFramer::feed(QByteArrayView bytes)
{
    QStringList messages;
    if (bytes.isEmpty())
        return messages;
    const qsizetype arrivedAt = _pending.size();
    _pending.append(bytes);

    // The tags are looked for in everything that has arrived, so that a tag cut between two arrivals
    // still counts; each search starts just before the new bytes, which keeps the work linear.
    qsizetype segment = 0; // where the next message may begin
    for (qsizetype close = _pending.indexOf(kClose, qMax<qsizetype>(0, arrivedAt - kClose.size() + 1));
         close >= 0; close = _pending.indexOf(kClose, segment)) {
        const qsizetype open = lastOpenIn(_pending, segment, close);
        const qsizetype start = open >= 0 ? open : segment;
        const qsizetype end = close + kClose.size();
        if (open < 0 && _discarding) {
            // The end of the message that was already too long.
        } else if (end - start > kMaxPendingBytes) {
            warnTooLong();
        } else {
            messages << QString::fromUtf8(_pending.constData() + start, end - start);
        }
        _discarding = false;
        segment = end;
    }

    // Bytes before the last start can never belong to a message: a later start abandons an
    // unfinished one.
    const qsizetype searchFrom = segment > 0 ? segment : qMax<qsizetype>(0, arrivedAt - kOpen.size() + 1);
    const qsizetype open = lastOpenIn(_pending, searchFrom, _pending.size());
    if (open >= 0)
        _discarding = false;
    _pending.remove(0, open >= 0 ? open : segment);
    if (_pending.size() > kMaxPendingBytes) {
        if (!_discarding)
            warnTooLong();
        _discarding = true;
        // Only what may hold the start of a tag cut between arrivals is kept.
        _pending.remove(0, _pending.size() - (kClose.size() - 1));
    }
    return messages;
}
