/*
 * Turns pending control connections into FtpSession objects that share one model, fault set and
 * record, and lists them until they signal closed().
 */
#include "FtpServer.h"

#include "FtpSession.h"

#include <QTcpSocket>

FtpServer::FtpServer(std::function<QString(const QString &)> driveFolder, ScannerModel &model,
                     SimFaults &faults, SimRecord &record, bool commonWording, QObject *parent)
    : QObject(parent), _driveFolder(std::move(driveFolder)), _model(model), _faults(faults), _record(record),
      _commonWording(commonWording)
{
    connect(&_server, &QTcpServer::newConnection, this, &FtpServer::accept);
}

void FtpServer::accept()
{
    while (QTcpSocket *socket = _server.nextPendingConnection()) {
        _record.countConnection(SimRecord::Channel::Ftp);
        auto *session =
            new FtpSession(socket, _nextId++, _driveFolder, _model, _faults, _record, _commonWording, this);
        _sessions.append(session);
        connect(session, &FtpSession::closed, this, [this](FtpSession *closed) {
            // Only the first closed() of a session finds it listed; deletion waits because the
            // session is still emitting.
            if (_sessions.removeOne(closed))
                closed->deleteLater();
        });
    }
}

void FtpServer::close()
{
    _server.close();
    dropAll();
}

void FtpServer::dropAll()
{
    // Loops over a copy, because a session that emits closed() inside close() is taken out of
    // _sessions meanwhile.
    const QList<FtpSession *> sessions = _sessions;
    for (FtpSession *session : sessions)
        session->close();
}
