/*
 * Wraps each accepted socket in a session and passes broadcasts on to the sessions still listed. A
 * session leaves the list when it emits closed, and is then deleted through the event loop.
 */
#include "CommandServer.h"

#include "CommandSession.h"

#include <QTcpSocket>

CommandServer::CommandServer(CommandResponder &responder, SimFaults &faults, SimRecord &record,
                             int messageGapMs, QObject *parent)
    : QObject(parent), _responder(responder), _faults(faults), _record(record), _gapMs(messageGapMs)
{
    connect(&_server, &QTcpServer::newConnection, this, &CommandServer::accept);
}

bool CommandServer::listen(const QHostAddress &address, quint16 port)
{
    return _server.listen(address, port);
}

void CommandServer::close()
{
    _server.close();
    dropAll();
}

void CommandServer::accept()
{
    while (QTcpSocket *socket = _server.nextPendingConnection()) {
        _record.countConnection(SimRecord::Channel::Command);
        auto *session = new CommandSession(socket, _nextId++, _responder, _faults, _record, _gapMs, this);
        _sessions.append(session);
        connect(session, &CommandSession::closed, this, [this](CommandSession *closed) {
            // closed can come twice for one session, from its close() and from the socket;
            // removeOne lets only the first schedule the deletion.
            if (_sessions.removeOne(closed))
                closed->deleteLater();
        });
    }
}

void CommandServer::broadcast(const QByteArray &message)
{
    for (CommandSession *session : std::as_const(_sessions))
        session->send(message);
}

void CommandServer::broadcastFinishEvent()
{
    for (CommandSession *session : std::as_const(_sessions))
        session->sendFinishEvent();
}

void CommandServer::dropAll()
{
    // close() emits closed at once, which takes the session out of _sessions, so the loop runs
    // over a copy.
    const QList<CommandSession *> sessions = _sessions;
    for (CommandSession *session : sessions)
        session->close();
}
