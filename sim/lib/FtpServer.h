/*
 * Listens for FTP control connections and owns the sessions that serve them. The model, faults and
 * record are shared by reference with each session, so they must outlive the server.
 */
#pragma once

#include "ScannerModel.h"
#include "SimFaults.h"
#include "SimRecord.h"

#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>

class FtpSession;

// The FTP control port over the fixture tree of the drives.
class FtpServer : public QObject
{
    Q_OBJECT
public:
    FtpServer(std::function<QString(const QString &)> driveFolder, ScannerModel &model, SimFaults &faults,
              SimRecord &record, bool commonWording = false, QObject *parent = nullptr);

    // Port 0 lets the system choose a port, which port() then tells.
    bool listen(const QHostAddress &address, quint16 port) { return _server.listen(address, port); }
    QString errorString() const { return _server.errorString(); }
    quint16 port() const { return _server.serverPort(); }
    void close();
    void dropAll();

private:
    void accept();

    QTcpServer _server;
    std::function<QString(const QString &)> _driveFolder;
    ScannerModel &_model;
    SimFaults &_faults;
    SimRecord &_record;
    bool _commonWording;
    // Numbers are not reused, so record entries of different connections stay apart.
    int _nextId = 1;
    QList<FtpSession *> _sessions;
};
