#pragma once

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// One passive data connection: listens on a fresh port, takes one client, sends a listing or
// streams a file in large chunks, then closes. `finished` says whether everything went out.
class FtpTransfer : public QObject
{
    Q_OBJECT
public:
    explicit FtpTransfer(QObject *parent = nullptr);
    ~FtpTransfer() override;

    // Picks a port whose two bytes never read as another reply's code in the "227" text.
    bool listen(const QHostAddress &address);
    quint16 port() const { return _server.serverPort(); }

    void sendBytes(const QByteArray &bytes);
    bool sendFile(const QString &localPath, qint64 cutAfter = -1); // cutAfter >= 0: abort there
    void abort();

Q_SIGNALS:
    void finished(bool complete);

private:
    enum class Mode { Waiting, Bytes, File };
    void accept();
    void begin();
    void refill();
    void finish(bool complete);

    QTcpServer _server;
    QPointer<QTcpSocket> _socket;
    QTimer _acceptTimer;
    Mode _mode = Mode::Waiting;
    bool _started = false, _done = false;
    QByteArray _bytes;
    QFile _file;
    qint64 _sent = 0, _cutAfter = -1;
};
