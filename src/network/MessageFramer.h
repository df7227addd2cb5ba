#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <optional>

// Cuts the scanner's byte stream into XML messages framed by "<xml>" and "</xml>". One arrival
// gives at most one message: a second message in the same arrival is dropped.
class MessageFramer
{
public:
    // No real reply comes near this; a peer that never closes its message must not eat memory.
    static constexpr qsizetype kMaxPendingChars = 4 * 1024 * 1024;

    // Takes one arrival; the message that it completes, if any.
    std::optional<QString> feed(QByteArrayView bytes);

    // The start of a message still waiting for its end.
    const QString &tempData() const { return _tempData; }

private:
    void keepPending(const QString &text);
    void appendPending(const QString &text);

    // Stateful: a character may be split between two arrivals.
    QStringDecoder _decoder{QStringDecoder::Utf8};
    QString _tempData;
};
