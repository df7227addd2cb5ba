/*
 * Carries one listing or one file over a single data connection. The client may connect before or
 * after the command arrives, so both accept and the send methods call begin, which starts once
 * both sides are there. A file is fed in chunks by refill as earlier bytes leave. The endings meet
 * in finish, which reports only once.
 */
#include "FtpTransfer.h"

namespace
{
constexpr qint64 chunkBytes = 2 * 1024 * 1024;
// Reading goes on while less than this is queued, so with one more chunk just under 10 MiB can
// wait in memory, whatever the file's size.
constexpr qint64 queuedBytes = 8 * 1024 * 1024;
// The wait is counted from the send call, not from listen.
constexpr int acceptTimeoutMs = 10000;
} // namespace

FtpTransfer::FtpTransfer(QObject *parent) : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, &FtpTransfer::accept);
    _acceptTimer.setSingleShot(true);
    connect(&_acceptTimer, &QTimer::timeout, this, [this] { finish(false); });
}

FtpTransfer::~FtpTransfer()
{
    if (_socket) {
        _socket->disconnect(this); // a dying transfer reports nothing
        _socket->abort();
    }
}

bool FtpTransfer::listen(const QHostAddress &address)
{
    // Port 0 asks the system for a free port. One with 230 in either byte is given back: 58900 is
    // 230,20 and 50150 is 195,230. After 20 tries the call fails.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (!_server.listen(address, 0))
            return false;
        const quint16 p = _server.serverPort();
        if ((p >> 8) != 230 && (p & 0xFF) != 230)
            return true;
        _server.close();
    }
    return false;
}

void FtpTransfer::accept()
{
    QTcpSocket *socket = _server.nextPendingConnection();
    if (!socket)
        return;
    if (_socket) { // one client per passive port
        socket->abort();
        socket->deleteLater();
        return;
    }
    _server.close();
    _socket = socket;
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4 * 1024 * 1024);
    connect(socket, &QTcpSocket::bytesWritten, this, &FtpTransfer::refill);
    // A file counts as complete only if it was read to its end and nothing is left in the queue.
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        finish(_mode == Mode::Bytes ||
               (_mode == Mode::File && _file.atEnd() && _socket->bytesToWrite() == 0));
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // Once sending has begun, a close by the client is judged by the disconnected handler
        // above; before that it is a failure.
        if (error != QAbstractSocket::RemoteHostClosedError || !_started)
            finish(false);
    });
    begin();
}

void FtpTransfer::sendBytes(const QByteArray &bytes)
{
    _mode = Mode::Bytes;
    _bytes = bytes;
    _acceptTimer.start(acceptTimeoutMs);
    begin();
}

bool FtpTransfer::sendFile(const QString &localPath, qint64 cutAfter)
{
    _file.setFileName(localPath);
    // Opening comes before any change of mode or timer, so after a failure the transfer is still
    // waiting.
    if (!_file.open(QIODevice::ReadOnly))
        return false;
    _mode = Mode::File;
    _cutAfter = cutAfter;
    _acceptTimer.start(acceptTimeoutMs);
    begin();
    return true;
}

void FtpTransfer::begin()
{
    if (_started || _mode == Mode::Waiting || !_socket || _done)
        return;
    _started = true;
    _acceptTimer.stop();
    if (_mode == Mode::Bytes) {
        _socket->write(_bytes);
        // The socket closes only after the queued listing has been written.
        _socket->disconnectFromHost();
        return;
    }
    refill();
}

void FtpTransfer::refill()
{
    if (_mode != Mode::File || !_socket || _done || !_started)
        return;
    while (_socket->bytesToWrite() < queuedBytes && !_file.atEnd()) {
        qint64 want = chunkBytes;
        // With a cut at 3 MiB in a larger file, the chunks are 2 MiB and 1 MiB; then nothing more
        // is wanted and the connection is aborted.
        if (_cutAfter >= 0)
            want = qMin(want, _cutAfter - _sent);
        if (want <= 0) {
            _socket->abort();
            finish(false);
            return;
        }
        const QByteArray chunk = _file.read(want);
        if (chunk.isEmpty())
            break;
        _socket->write(chunk);
        _sent += chunk.size();
    }
    if (_cutAfter >= 0 && _sent >= _cutAfter && !_file.atEnd()) {
        _socket->flush();
        _socket->abort();
        finish(false);
        return;
    }
    // bytesWritten can call this again while the socket is closing; the state check keeps it from
    // closing twice.
    if (_file.atEnd() && _socket->state() == QAbstractSocket::ConnectedState)
        _socket->disconnectFromHost();
}

void FtpTransfer::abort()
{
    if (_socket)
        _socket->abort();
    // Needed when no client ever connected; if the socket's signal has already led to finish, this
    // call does nothing.
    finish(false);
}

void FtpTransfer::finish(bool complete)
{
    if (_done)
        return;
    // Set before the signal goes out, so a call that comes back in from a handler returns at once.
    _done = true;
    _acceptTimer.stop();
    _server.close();
    _file.close();
    Q_EMIT finished(complete);
}
