/*
 * Listens for command clients and keeps one session per connection, all answered through the same
 * responder, fault switches and record. Those three are held by reference, so they must outlive
 * the server.
 */
#pragma once

#include "CommandResponder.h"
#include "SimFaults.h"
#include "SimRecord.h"

#include <QList>
#include <QObject>
#include <QTcpServer>

class CommandSession;

// The command port: accepts any number of clients, also port probes that close at once.
class CommandServer : public QObject
{
    Q_OBJECT
public:
    CommandServer(CommandResponder &responder, SimFaults &faults, SimRecord &record, int messageGapMs,
                  QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port);
    QString errorString() const { return _server.errorString(); }
    quint16 port() const { return _server.serverPort(); }
    void close();

    void broadcast(const QByteArray &message);
    void broadcastFinishEvent();
    // Ends the sessions but keeps listening, unlike close(), so clients can connect again.
    void dropAll();
    int sessionCount() const { return int(_sessions.size()); }

private:
    void accept();

    QTcpServer _server;
    CommandResponder &_responder;
    SimFaults &_faults;
    SimRecord &_record;
    int _gapMs;
    int _nextId = 1;
    QList<CommandSession *> _sessions;
};
