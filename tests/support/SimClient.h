#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpSocket>

// A raw client of the simulator's command port that keeps every arrival apart.
class CommandClient : public QObject
{
public:
    bool connectTo(quint16 port);
    void send(const QByteArray &line); // adds the "\n"
    // Waits until `count` arrivals in all have come; false on time-out.
    bool waitArrivals(int count, int timeoutMs = 3000);
    // Sends a line and waits for the next arrival, which it returns ("" on time-out).
    QByteArray ask(const QByteArray &line, int timeoutMs = 3000);

    QList<QByteArray> arrivals;
    QTcpSocket socket;
};

// An FTP control connection with the replies split into lines.
class FtpClient : public QObject
{
public:
    bool connectTo(quint16 port);
    // Sends a command and waits for a reply line that starts with a code; gives that line.
    QByteArray command(const QByteArray &line, int timeoutMs = 3000);
    QByteArray waitReply(int timeoutMs = 3000);
    // Waits for the reply line at `index` of `replies`, which may have come already.
    QByteArray replyAt(qsizetype index, int timeoutMs = 3000);
    bool login(const QByteArray &user);
    // PASV, then the data connection; false when either fails.
    bool openData(QTcpSocket *data);
    // Reads the data connection until the peer closes it.
    static QByteArray readAll(QTcpSocket *data, int timeoutMs = 5000);

    QTcpSocket socket;
    QList<QByteArray> replies; // every reply line received, in order
private:
    QByteArray _buffer;
};

// Parses one message; a null document when it does not parse.
QDomDocument parseMessage(const QByteArray &message);
// The text at a path of element names from the root ("ret/info/typ"); "" when absent.
QString textAt(const QDomDocument &doc, const QString &path);
bool hasElement(const QDomDocument &doc, const QString &path);
QString attributeAt(const QDomDocument &doc, const QString &path, const QString &attribute);
