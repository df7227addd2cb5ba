/*
 * Answers one HTTP request per connection and then closes it. `accept` counts and numbers each new
 * socket; `serve` attaches handlers that gather bytes up to the blank line after the headers, note
 * the request in the shared record and send a help page or an error. What must last between reads
 * is kept as properties on the socket, so it goes away with the connection.
 */
#include "HelpServer.h"

#include "HelpPages.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace
{
constexpr int maxHeaderBytes = 16 * 1024;
constexpr int idleTimeoutMs = 10000;

// For HEAD `withBody` is false: Content-Length still gives the size GET would send, only the bytes
// are left out.
QByteArray response(int code, const char *reason, const QByteArray &body, bool withBody)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(code) + ' ' + reason + "\r\n";
    out += "Content-Type: " + QByteArray(code == 200 ? "text/html; charset=utf-8" : "text/plain") + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    if (withBody)
        out += body;
    return out;
}
} // namespace

HelpServer::HelpServer(std::function<QString()> modelNumber, SimRecord &record, QObject *parent)
    : QObject(parent), _modelNumber(std::move(modelNumber)), _record(record)
{
    connect(&_server, &QTcpServer::newConnection, this, &HelpServer::accept);
}

void HelpServer::accept()
{
    while (QTcpSocket *socket = _server.nextPendingConnection()) {
        _record.countConnection(SimRecord::Channel::Http);
        socket->setParent(this);
        serve(socket, _nextId++);
    }
}

void HelpServer::serve(QTcpSocket *socket, int id)
{
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    // Started once and not restarted by incoming data, so the 10 s cover the whole connection, not
    // the gap between two reads.
    idle->start(idleTimeoutMs);
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::abort);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, id] {
        if (socket->property("answered").toBool()) {
            socket->readAll();
            return;
        }
        // A request may arrive in pieces: "GET /he" is kept in the property and put in front of
        // the next read.
        QByteArray head = socket->property("head").toByteArray() + socket->readAll();
        const qsizetype end = head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (head.size() > maxHeaderBytes) {
                socket->write(response(431, "Request Header Fields Too Large", "too large\n", true));
                socket->disconnectFromHost();
                socket->setProperty("answered", true);
            } else {
                socket->setProperty("head", head);
            }
            return;
        }
        socket->setProperty("answered", true);
        const QList<QByteArray> request = head.left(head.indexOf("\r\n")).split(' ');
        const QByteArray method = request.value(0);
        // `path()` drops the query and decodes percent escapes: "/help/a%2Db?x=1" becomes
        // "/help/a-b".
        const QString path = QUrl(QString::fromUtf8(request.value(1))).path();
        // Recorded before the checks below, so refused requests show up too; `value` gives an
        // empty array for a missing part.
        _record.add(SimRecord::Channel::Http, id, QString::fromUtf8(method) + QLatin1Char(' ') + path);
        QByteArray out;
        if (request.size() != 3 || !request.value(2).startsWith("HTTP/")) {
            out = response(400, "Bad Request", "bad request\n", true);
        } else if (method != "GET" && method != "HEAD") {
            out = response(405, "Method Not Allowed", "method not allowed\n", true);
        } else {
            // Asked for on each request, so a changed model number moves the pages at once.
            const QByteArray page = HelpPages::page(path, _modelNumber());
            out = page.isEmpty() ? response(404, "Not Found", "not found\n", method == "GET")
                                 : response(200, "OK", page, method == "GET");
        }
        socket->write(out);
        socket->disconnectFromHost();
    });
}
