#pragma once

#include "SimRecord.h"

#include <QObject>
#include <QTcpServer>
#include <functional>

// A small HTTP/1.1 server for the help pages: GET and HEAD, one request per connection.
class HelpServer : public QObject
{
    Q_OBJECT
public:
    HelpServer(std::function<QString()> modelNumber, SimRecord &record, QObject *parent = nullptr);

    bool listen(const QHostAddress &address, quint16 port) { return _server.listen(address, port); }
    QString errorString() const { return _server.errorString(); }
    quint16 port() const { return _server.serverPort(); }
    void close() { _server.close(); }

private:
    void accept();
    void serve(class QTcpSocket *socket, int id);

    QTcpServer _server;
    std::function<QString()> _modelNumber;
    SimRecord &_record;
    int _nextId = 1;
};
