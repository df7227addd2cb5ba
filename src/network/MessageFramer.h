#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Cuts the scanner's byte stream into XML messages framed by "<xml>" and "</xml>", the same wherever
// the arrivals are cut. A message runs from the last start before its end (or from whatever came
// before it when there is no start); an unfinished start is abandoned by a later one. Every message
// that an arrival completes is handed on, in stream order: a peer whose network stack joins writes
// loses nothing.
class MessageFramer
{
public:
    // No real reply comes near this; a longer message is dropped unparsed, so that neither a peer
    // that never closes its message nor the parsed tree of a huge one can eat memory.
    static constexpr qsizetype kMaxPendingBytes = 256 * 1024;

    // Takes one arrival; the messages that it completes, in order.
    QStringList feed(QByteArrayView bytes);

    // The start of a message still waiting for its end.
    QString tempData() const { return _discarding ? QString() : QString::fromUtf8(_pending); }

private:
    QByteArray _pending;
    // Inside a message already found too long: its bytes are dropped up to its end or the next start.
    bool _discarding = false;
};
