#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

struct FtpPassiveAddress {
    QString host;
    quint16 port = 0;
};

// What one arrival on the control connection said: the reply codes it holds, each once and in the
// order in which the client acts on them, and the passive address of a "227" reply.
struct FtpReplies {
    QStringList codes;
    std::optional<FtpPassiveAddress> passive;
};

// Recognises the control replies by the code at the start of each reply line; a line split across
// two arrivals is kept until its end comes.
class FtpReplyParser
{
public:
    // The order in which the client acts on the codes of one arrival.
    static const QStringList &codeOrder();

    FtpReplies feed(QByteArrayView bytes);
    void reset() { _pending.clear(); }

    // The host and port of a "227" line; none when the line holds no usable address.
    static std::optional<FtpPassiveAddress> passiveAddress(const QString &line);

private:
    QByteArray _pending;
};
