#include "CommandSession.h"

#include "LineSplitter.h"

#include <QHostAddress>

namespace
{
// Longer lines than any the client writes are refused instead of buffered without end.
constexpr int maxLineBytes = 64 * 1024;

} // namespace

CommandSession::CommandSession(QTcpSocket *socket, int id, CommandResponder &responder, SimFaults &faults,
                               SimRecord &record, int messageGapMs, QObject *parent)
    : QObject(parent), _socket(socket), _id(id), _responder(responder), _faults(faults), _record(record),
      _gapMs(qMax(0, messageGapMs))
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    _pumpTimer.setSingleShot(true);
    connect(&_pumpTimer, &QTimer::timeout, this, &CommandSession::pump);
    connect(socket, &QTcpSocket::readyRead, this, &CommandSession::readLines);
    connect(socket, &QTcpSocket::disconnected, this, [this] { Q_EMIT closed(this); });
}

bool CommandSession::isOpen() const
{
    return _socket && _socket->state() == QAbstractSocket::ConnectedState;
}

// The queue and timer go first so that nothing more is written. The final emit covers a socket
// that was already disconnected; on a live one abort() has led to closed before, so receivers must
// accept it twice.
void CommandSession::close()
{
    _queue.clear();
    _pumpTimer.stop();
    if (_socket)
        _socket->abort();
    Q_EMIT closed(this);
}

void CommandSession::readLines()
{
    _buffer.append(_socket->readAll());
    QByteArray line;
    while (LineSplitter::takeLine(&_buffer, &line)) {
        if (_discarding) {
            _discarding = false;
            continue;
        }
        handleLine(QString::fromUtf8(line));
        // A drop fault closes the session inside handleLine(); lines still buffered are then left
        // unanswered.
        if (!isOpen())
            return;
    }
    if (_buffer.size() <= maxLineBytes)
        return;
    // The start of the unfinished line is thrown away, and _discarding makes the loop above skip
    // the rest once its end arrives.
    _buffer.clear();
    if (_discarding) // still inside the line already refused
        return;
    _discarding = true;
    _record.add(SimRecord::Channel::Command, _id, QStringLiteral("<line too long>"));
    send(CommandResponder::eventMessage(QStringLiteral("error"), QStringLiteral("line too long")));
}

void CommandSession::handleLine(const QString &line)
{
    _record.add(SimRecord::Channel::Command, _id, line);
    if (line.trimmed().isEmpty())
        return;
    SimFaults::ReplyRule fault;
    const bool faulty = _faults.takeReplyFault(line, &fault);
    if (faulty && fault.fault == SimFaults::Reply::Drop) {
        close();
        return;
    }
    const CommandResponder::Response response = _responder.respond(line);
    if (response.notifyOnFinish)
        _notifyOnFinish = true;
    for (const QByteArray &message : response.messages) {
        if (!faulty) {
            send(message);
            continue;
        }
        switch (fault.fault) {
        case SimFaults::Reply::Fragment:
            send(message, fault.pieces, fault.delayMs);
            break;
        case SimFaults::Reply::Coalesce:
            send(message + _responder.joinedMessage(fault.joinWith));
            break;
        case SimFaults::Reply::Truncate:
            send(message.left(message.size() / 2));
            break;
        case SimFaults::Reply::Malformed: {
            QByteArray broken = message;
            broken.replace("</ret>", "</rte>");
            if (broken == message)
                broken.replace("<xml>", "<xml><ret cmd=");
            send(broken);
            break;
        }
        case SimFaults::Reply::Silence:
        case SimFaults::Reply::Drop:
            break;
        }
    }
}

void CommandSession::sendFinishEvent()
{
    if (_notifyOnFinish)
        send(CommandResponder::eventMessage(QStringLiteral("scan"), QStringLiteral("fin")));
}

void CommandSession::send(const QByteArray &message, int pieces, int delayMs)
{
    Outgoing out;
    out.delayMs = delayMs;
    // At least one piece, at most one per byte. Ten bytes in 3 pieces give 3, 3 and 4, as the last
    // piece takes the remainder.
    pieces = int(qBound<qsizetype>(1, qsizetype(pieces), qMax<qsizetype>(1, message.size())));
    const qsizetype size = message.size() / pieces;
    for (int i = 0; i < pieces; ++i)
        out.pieces.append(i + 1 < pieces ? message.mid(i * size, size) : message.mid(i * size));
    _queue.enqueue(out);
    if (!_pumpTimer.isActive())
        pump();
}

void CommandSession::pump()
{
    if (!isOpen()) {
        _queue.clear();
        return;
    }
    if (_queue.isEmpty())
        return;
    // With a gap of 50 ms and 20 ms gone since the last write, the timer waits the other 30.
    if (_sinceLastWrite.isValid() && _sinceLastWrite.elapsed() < _gapMs) {
        _pumpTimer.start(int(_gapMs - _sinceLastWrite.elapsed()));
        return;
    }
    // The message stays at the head until its last piece is written, so later ones queue behind it
    // and cannot mix in.
    Outgoing &out = _queue.head();
    _socket->write(out.pieces.takeFirst());
    _socket->flush();
    _sinceLastWrite.start();
    if (!out.pieces.isEmpty()) {
        _pumpTimer.start(out.delayMs);
        // Pieces of one message follow their own delay, not the gap between messages.
        _sinceLastWrite.invalidate();
        return;
    }
    _queue.dequeue();
    if (!_queue.isEmpty())
        _pumpTimer.start(_gapMs);
}
