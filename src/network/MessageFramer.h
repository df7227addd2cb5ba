#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Cuts the scanner's byte stream into XML messages framed by "<xml>" and "</xml>", the same wherever
// the arrivals are cut. A message runs from the last start before its end (or from whatever came
// before it when there is no start); an unfinished start is abandoned by a later one. One arrival
// gives at most one message: further messages completed by the same arrival are dropped.
class MessageFramer
{
public:
    // No real reply comes near this; a longer message is dropped unparsed, so that neither a peer
    // that never closes its message nor the parsed tree of a huge one can eat memory.
    static constexpr qsizetype kMaxPendingBytes = 256 * 1024;

    // Takes one arrival; the message that it completes, if any.
    std::optional<QString> feed(QByteArrayView bytes);

    // The start of a message still waiting for its end.
    QString tempData() const { return QString::fromUtf8(_pending); }

private:
    QByteArray _pending;
};
