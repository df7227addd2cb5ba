/*
 * Holds the raw clients for the simulator's command and FTP ports, plus helpers that look up
 * values in parsed XML messages. Both clients collect incoming data in a readyRead handler, and
 * their wait methods spin the event loop in short steps until the list has grown enough. That loop
 * also drives the simulator when it runs in the same thread, so a blocking wait for a reply would
 * stall both sides.
 */
#include "support/SimClient.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTest>

bool CommandClient::connectTo(quint16 port)
{
    connect(&socket, &QTcpSocket::readyRead, this, [this] { arrivals.append(socket.readAll()); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(3000);
}

void CommandClient::send(const QByteArray &line)
{
    socket.write(line + '\n');
    socket.flush();
}

bool CommandClient::waitArrivals(int count, int timeoutMs)
{
    // The count is a total since the list was last emptied, not the number of new arrivals.
    QElapsedTimer timer;
    timer.start();
    while (arrivals.size() < count && timer.elapsed() < timeoutMs)
        QTest::qWait(5);
    return arrivals.size() >= count;
}

QByteArray CommandClient::ask(const QByteArray &line, int timeoutMs)
{
    // Taken before sending, so that earlier arrivals are not mistaken for the answer.
    const int before = int(arrivals.size());
    send(line);
    if (!waitArrivals(before + 1, timeoutMs))
        return QByteArray();
    // A message in several pieces: gather until it closes.
    QByteArray message = arrivals.at(before);
    // The clock starts afresh here, so a call can last about twice timeoutMs. If the closing tag
    // never comes, the pieces gathered so far are returned.
    QElapsedTimer timer;
    timer.start();
    while (!message.contains("</xml>") && timer.elapsed() < timeoutMs) {
        QTest::qWait(5);
        message = arrivals.mid(before).join();
    }
    return message;
}

bool FtpClient::connectTo(quint16 port)
{
    connect(&socket, &QTcpSocket::readyRead, this, [this] {
        _buffer.append(socket.readAll());
        qsizetype end;
        // One read can hold several replies or only part of one: "220 a\r\n331" yields the reply
        // "220 a" and leaves "331" in the buffer for the next read.
        while ((end = _buffer.indexOf("\r\n")) >= 0) {
            replies.append(_buffer.left(end));
            _buffer.remove(0, end + 2);
        }
    });
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(3000) && waitReply().startsWith("220 ");
}

QByteArray FtpClient::waitReply(int timeoutMs)
{
    // Replies already in the list do not count: this waits for the one after them.
    return replyAt(replies.size(), timeoutMs);
}

QByteArray FtpClient::replyAt(qsizetype index, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // A dropped connection ends the wait early, as no further reply can come.
    while (replies.size() <= index && timer.elapsed() < timeoutMs &&
           socket.state() == QAbstractSocket::ConnectedState)
        QTest::qWait(2);
    return replies.size() > index ? replies.at(index) : QByteArray();
}

QByteArray FtpClient::command(const QByteArray &line, int timeoutMs)
{
    // The reply is the first line to arrive after this point; further lines of the same answer
    // stay in the list.
    const qsizetype before = replies.size();
    socket.write(line + "\r\n");
    socket.flush();
    QElapsedTimer timer;
    timer.start();
    while (replies.size() <= before && timer.elapsed() < timeoutMs)
        QTest::qWait(2);
    return replies.size() > before ? replies.at(before) : QByteArray();
}

bool FtpClient::login(const QByteArray &user)
{
    // PASS is sent only once USER has been answered with 331, the request for a password.
    return command("USER " + user).startsWith("331 ") && command("PASS").startsWith("230 ");
}

bool FtpClient::openData(QTcpSocket *data)
{
    const QByteArray reply = command("PASV ");
    const qsizetype open = reply.indexOf('('), close = reply.indexOf(')');
    if (!reply.startsWith("227 ") || open < 0 || close < open)
        return false;
    const QList<QByteArray> n = reply.mid(open + 1, close - open - 1).split(',');
    if (n.size() != 6)
        return false;
    const QString host = QString::fromLatin1(n.mid(0, 4).join('.'));
    data->connectToHost(QHostAddress(host), quint16(n.at(4).toInt() * 256 + n.at(5).toInt()));
    return data->waitForConnected(3000);
}

QByteArray FtpClient::readAll(QTcpSocket *data, int timeoutMs)
{
    QByteArray bytes;
    QElapsedTimer timer;
    timer.start();
    // The server runs in this thread: wait with the event loop, never blocking.
    while (timer.elapsed() < timeoutMs) {
        bytes += data->readAll();
        if (data->state() == QAbstractSocket::UnconnectedState)
            break;
        QTest::qWait(1);
    }
    // Picks up bytes that came in during the last wait when the time ran out.
    return bytes + data->readAll();
}

QDomDocument parseMessage(const QByteArray &message)
{
    QDomDocument doc;
    if (!doc.setContent(message))
        return QDomDocument();
    return doc;
}

namespace
{
// The path starts below the document element, whose own name is left out, and takes the first
// child of each name. An empty path gives the document element itself; a missing step gives a null
// element.
QDomElement elementAt(const QDomDocument &doc, const QString &path)
{
    QDomElement e = doc.documentElement();
    if (e.isNull())
        return e;
    for (const QString &name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        e = e.firstChildElement(name);
        if (e.isNull())
            break;
    }
    return e;
}
} // namespace

QString textAt(const QDomDocument &doc, const QString &path)
{
    // A null element has empty text, so absent and empty look alike here; hasElement() tells them
    // apart.
    return elementAt(doc, path).text();
}

bool hasElement(const QDomDocument &doc, const QString &path)
{
    return !elementAt(doc, path).isNull();
}

QString attributeAt(const QDomDocument &doc, const QString &path, const QString &attribute)
{
    return elementAt(doc, path).attribute(attribute);
}
