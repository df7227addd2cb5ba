/*
 * Serves one FTP control connection: arriving bytes become lines, and each line is recorded,
 * checked for a planned fault and then answered. Login goes from USER through _pendingDrive to
 * PASS and _drive, which the file commands need. A transfer takes two commands: PASV creates an
 * FtpTransfer, then LIST or RETR puts it to use, and transferDone sends the closing reply.
 * _transferRunning tells a transfer in use from one still waiting.
 */
#include "FtpSession.h"

#include "FtpListing.h"
#include "FtpPaths.h"
#include "FtpTransfer.h"
#include "LineSplitter.h"

#include <QFileInfo>
#include <QHostAddress>
#include <QTimer>

#include <utility>

namespace
{
constexpr int maxLineBytes = 4096;

QString driveOfUser(const QString &user)
{
    if (user == QLatin1String("scans"))
        return QStringLiteral("intern");
    if (user == QLatin1String("p1"))
        return QStringLiteral("usb1");
    if (user == QLatin1String("p2"))
        return QStringLiteral("usb2");
    return QString();
}
} // namespace

FtpSession::FtpSession(QTcpSocket *socket, int id, DriveFolder driveFolder, ScannerModel &model,
                       SimFaults &faults, SimRecord &record, bool commonWording, QObject *parent)
    : QObject(parent), _socket(socket), _id(id), _driveFolder(std::move(driveFolder)), _model(model),
      _faults(faults), _record(record), _commonWording(commonWording)
{
    // As a child of the session, the socket is destroyed with it.
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &FtpSession::readLines);
    connect(socket, &QTcpSocket::disconnected, this, [this] { Q_EMIT closed(this); });
    if (!stepFails(QStringLiteral("greeting")))
        reply("220 Scanner file service ready", "220 Service ready.");
}

bool FtpSession::stepFails(const QString &step)
{
    const std::optional<SimFaults::FtpStep> fault = _faults.takeFtpStepFault(step);
    if (!fault)
        return false;
    switch (*fault) {
    case SimFaults::FtpStep::Silence:
        return true;
    case SimFaults::FtpStep::Drop:
        // Not at once: the session may be inside its own socket's notice.
        QTimer::singleShot(0, this, [this] {
            if (_socket)
                _socket->abort();
        });
        return true;
    case SimFaults::FtpStep::NoEnd:
    case SimFaults::FtpStep::DropDuring:
        // These two let the step go ahead and are kept for its transfer. DropDuring cuts the
        // control connection soon after the start, and either one makes transferDone leave out the
        // closing reply.
        _transferFault = fault;
        return false;
    }
    return false;
}

void FtpSession::close()
{
    // This runs transferDone before abort returns, so its reply is written before the control
    // socket is dropped.
    if (_transfer)
        _transfer->abort();
    if (_socket)
        _socket->abort();
    // The abort above may already have emitted this through the disconnected signal. The extra one
    // covers a socket that was no longer connected, so receivers must accept it twice.
    Q_EMIT closed(this);
}

void FtpSession::reply(const QByteArray &text)
{
    if (!_socket)
        return;
    _socket->write(text + "\r\n");
    // Hands the reply to the system now instead of at the next turn of the event loop.
    _socket->flush();
}

void FtpSession::reply(const QByteArray &scannerText, const QByteArray &commonText)
{
    reply(_commonWording ? commonText : scannerText);
}

void FtpSession::readLines()
{
    _buffer.append(_socket->readAll());
    QByteArray line;
    // One arrival may hold several commands or half of one; an unfinished line stays in _buffer
    // for the next arrival.
    while (LineSplitter::takeLine(&_buffer, &line)) {
        handle(QString::fromUtf8(line));
        // After QUIT or a lost connection the remaining lines must not be handled.
        if (!_socket || _socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
    // Only an unfinished line is left here. Without this limit a client that sends no line end
    // would grow the buffer forever.
    if (_buffer.size() > maxLineBytes) {
        _buffer.clear();
        _record.add(SimRecord::Channel::Ftp, _id, QStringLiteral("<line too long>"));
        reply("500 Line too long");
    }
}

void FtpSession::handle(const QString &line)
{
    // Only the first blank splits, so "retr My scan.qvs" gives the verb "RETR" and the argument
    // "My scan.qvs".
    const int blank = line.indexOf(QLatin1Char(' '));
    const QString verb = (blank < 0 ? line : line.left(blank)).toUpper();
    const QString argument = blank < 0 ? QString() : line.mid(blank + 1);
    // The scanner has no passwords, but a client may still send one: never keep it.
    _record.add(SimRecord::Channel::Ftp, _id,
                verb == QLatin1String("PASS") && !argument.isEmpty() ? QStringLiteral("PASS <hidden>")
                                                                     : line);

    static const QStringList steps = {"USER", "PASS", "PASV", "LIST", "RETR"};
    if (verb == QLatin1String("LIST") || verb == QLatin1String("RETR"))
        _transferFault.reset(); // one left by a transfer that never started
    // The fault comes before the login and argument checks, so it acts even on a command that
    // would be refused.
    if (steps.contains(verb) && stepFails(verb))
        return;

    if (verb == QLatin1String("USER")) {
        // A new USER ends the current login at once, even if the new name is then refused.
        _drive.clear();
        const QString drive = driveOfUser(argument.trimmed());
        _pendingDrive.clear();
        if (drive.isEmpty()) {
            reply("530 Unknown user");
        } else if (!_model.drive(drive).mounted) {
            reply("530 Drive not mounted");
        } else {
            _pendingDrive = drive;
            reply("331 Password required", "331 Please specify the password.");
        }
    } else if (verb == QLatin1String("PASS")) {
        if (_pendingDrive.isEmpty()) {
            reply("503 Send the user first");
            return;
        }
        // Any password is accepted, also an empty one; only the order USER, then PASS counts.
        _drive = _pendingDrive;
        _pendingDrive.clear();
        reply("230 Logged in", "230 Login successful.");
    } else if (verb == QLatin1String("QUIT")) {
        reply("221 Goodbye");
        // disconnectFromHost sends what is still queued before closing, so the goodbye is not
        // lost.
        _socket->disconnectFromHost();
    } else if (verb == QLatin1String("NOOP")) {
        reply("200 Nothing done");
    } else if (verb == QLatin1String("SYST")) {
        reply("215 UNIX Type: L8");
    } else if (_drive.isEmpty()) {
        // The order of the branches is the login check: those above work without a login, those
        // below can rely on _drive being set.
        reply("530 Log in first");
    } else if (verb == QLatin1String("TYPE")) {
        const QString type = argument.trimmed().toUpper();
        // The type is not stored, because data goes out as raw bytes for both.
        if (type == QLatin1String("I") || type == QLatin1String("A"))
            reply("200 Type set", "200 Switching to Binary mode OK.");
        else
            reply("504 Type not supported");
    } else if (verb == QLatin1String("PWD")) {
        // No command here changes the folder, so the answer is constant.
        reply("257 \"/\" is the current folder");
    } else if (verb == QLatin1String("PASV")) {
        passive();
    } else if (verb == QLatin1String("LIST")) {
        list(argument);
    } else if (verb == QLatin1String("RETR")) {
        retrieve(argument);
    } else {
        reply("502 Command not implemented");
    }
}

void FtpSession::passive()
{
    if (_transfer && _transferRunning) {
        reply("425 A transfer is running");
        return;
    }
    if (_transfer) { // a new passive port replaces the unused one
        // Without this, deleting the old transfer could still reach transferDone.
        _transfer->disconnect(this);
        delete _transfer;
    }
    auto *transfer = new FtpTransfer(this);
    const QHostAddress local = _socket->localAddress();
    bool ok = false;
    const quint32 ip = local.toIPv4Address(&ok);
    // The 227 reply has room for an IPv4 address only, so other connections get 425. The data port
    // opens on the address the client has already reached.
    if (!ok || !transfer->listen(local)) {
        delete transfer;
        reply("425 Cannot open a data connection");
        return;
    }
    _transfer = transfer;
    connect(transfer, &FtpTransfer::finished, this, &FtpSession::transferDone);
    // The port is sent as two bytes: 50021 becomes 195,101, as 195 * 256 + 101 = 50021.
    const quint16 port = transfer->port();
    const QString text = QStringLiteral("227 Entering %7 mode (%1,%2,%3,%4,%5,%6)%8")
                             .arg(ip >> 24)
                             .arg((ip >> 16) & 0xFF)
                             .arg((ip >> 8) & 0xFF)
                             .arg(ip & 0xFF)
                             .arg(port >> 8)
                             .arg(port & 0xFF)
                             .arg(_commonWording ? "Passive" : "passive", _commonWording ? "." : "");
    reply(text.toLatin1());
}

bool FtpSession::resolve(const QString &argument, FtpPath *path)
{
    *path = FtpPath::resolve(_driveFolder(_drive), argument);
    if (!path->inside) {
        reply("550 Permission denied");
        return false;
    }
    return true;
}

bool FtpSession::prepareTransfer(const QString &argument, FtpPath *path)
{
    // transferDone clears _transfer, so each LIST or RETR needs a PASV of its own.
    if (!_transfer || _transferRunning) {
        reply("425 Use PASV first");
        return false;
    }
    return resolve(argument, path);
}

void FtpSession::list(const QString &argument)
{
    FtpPath path;
    if (!prepareTransfer(argument, &path))
        return;
    // Faults are looked up by the clean path, so "//Scans/." and "/Scans" meet the same one.
    const int fault = _faults.ftpPathFault(path.clean);
    const QFileInfo info(path.local);
    if (fault == 550) {
        reply("550 Folder not available", "550 Failed to open directory.");
        return;
    }
    if (fault == 450 || !info.exists()) {
        reply("450 Folder not available");
        return;
    }
    // LIST on a single file gives just its own line, without the dot entries.
    const QByteArray listing =
        info.isDir() ? FtpListing::folder(path.local) : FtpListing::line(path.local, info.fileName());
    // The flags come before sendBytes, which starts sending at once if the client has already
    // connected.
    _transferRunning = true;
    _listingRunning = true;
    reply("150 Opening data connection", "150 Here comes the directory listing.");
    startTransferFault();
    _transfer->sendBytes(listing);
}

void FtpSession::retrieve(const QString &argument)
{
    FtpPath path;
    if (!prepareTransfer(argument, &path))
        return;
    const int fault = _faults.ftpPathFault(path.clean);
    if (fault == 450) {
        reply("450 File busy");
        return;
    }
    // isFile also refuses folders, which only LIST serves.
    if (fault == 550 || !QFileInfo(path.local).isFile()) {
        reply("550 File not available", "550 Failed to open file.");
        return;
    }
    _transferRunning = true;
    _listingRunning = false;
    // Opening the file can fail, so this runs before the 150 reply and leaves room for a 550.
    // After a failure the transfer stays unused and can serve another RETR without a new PASV.
    if (!_transfer->sendFile(path.local, _faults.takeTransferCut(path.clean))) {
        _transferRunning = false;
        reply("550 File not available");
        return;
    }
    // The byte count is the full file size, even when a cut will end the transfer early.
    reply("150 Opening data connection",
          QStringLiteral("150 Opening BINARY mode data connection for %1 (%2 bytes) OK.")
              .arg(path.clean)
              .arg(QFileInfo(path.local).size())
              .toUtf8());
    startTransferFault();
}

void FtpSession::startTransferFault()
{
    // The short delay lets the transfer begin first. The timer is tied to this session, so it does
    // not fire after the session is gone.
    if (_transferFault == SimFaults::FtpStep::DropDuring)
        QTimer::singleShot(10, this, [this] {
            if (_socket)
                _socket->abort();
        });
}

void FtpSession::transferDone(bool complete)
{
    _transferRunning = false;
    // The call comes from the transfer's own signal, so it may only be deleted later.
    if (_transfer)
        _transfer->deleteLater();
    _transfer = nullptr;
    // The exchange also clears the fault, so it silences this one closing reply and not the next
    // transfer's.
    if (std::exchange(_transferFault, std::nullopt))
        return;
    if (complete)
        reply("226 Transfer complete", _listingRunning ? "226 Directory send OK." : "226 Transfer complete.");
    else
        reply("426 Transfer aborted", "426 Failure writing network stream.");
}
