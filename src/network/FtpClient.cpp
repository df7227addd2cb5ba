#include "network/FtpClient.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "network/DownloadPath.h"
#include "network/FtpArgument.h"

#include <QDir>

#include <utility>

namespace
{
// Bounds what a download holds in memory; the rest waits in the kernel until the file has it.
constexpr qint64 kReadBufferBytes = 1024 * 1024;

const QString kDownload = QStringLiteral("download");
const QString kGetDirList = QStringLiteral("getDirList");

// An unknown drive gives an empty array, for which onReply sends no USER command.
QByteArray userLine(const QString &drive)
{
    if (drive == QLatin1String("intern"))
        return "USER scans";
    if (drive == QLatin1String("usb1"))
        return "USER p1";
    if (drive == QLatin1String("usb2"))
        return "USER p2";
    return QByteArray();
}
} // namespace

FtpClient::FtpClient(QObject *parent) : QObject(parent)
{
    _control = new QTcpSocket(this);
    connect(_control, &QTcpSocket::connected, this, &FtpClient::control_connectedHandler);
    connect(_control, &QTcpSocket::readyRead, this, &FtpClient::control_dataHandler);
    connect(_control, &QTcpSocket::disconnected, this, &FtpClient::control_closeHandler);
    connect(_control, &QTcpSocket::errorOccurred, this, &FtpClient::control_errorHandler);

    _data = new QTcpSocket(this);
    _data->setReadBufferSize(kReadBufferBytes);
    connect(_data, &QTcpSocket::connected, this, &FtpClient::data_connectedHandler);
    connect(_data, &QTcpSocket::readyRead, this, &FtpClient::data_dataHandler);
    connect(_data, &QTcpSocket::disconnected, this, &FtpClient::data_closeHandler);
    // A refused or broken data connection ends without a disconnected notice.
    connect(_data, &QTcpSocket::errorOccurred, this, [this] {
        // An error that leaves the socket in another state is left to the disconnected handler.
        if (_data->state() == QAbstractSocket::UnconnectedState)
            data_closeHandler();
    });

    _stall.setSingleShot(true);
    _stall.setInterval(kStallTimeoutMs);
    connect(&_stall, &QTimer::timeout, this, [this] {
        qWarning("FTP: no progress for %d ms, the request is given up", _stall.interval());
        failRequest();
    });
}

FtpClient::~FtpClient()
{
    // Detaches the handlers first, so that closing the sockets cannot call back into an object
    // being destroyed.
    close();
}

ScannerData &FtpClient::data()
{
    return DynamicConfig::instance()->scannerData();
}

void FtpClient::setServer(const QString &host, quint16 port)
{
    _host = host;
    _port = port;
}

void FtpClient::startListing()
{
    ++_generation;
    _busy = true;
    progressed();
    // An empty path lists the root, where no folder is selected.
    if (data().ftpCommandParams.isEmpty())
        data().ftpFolder.selectedFolder.clear();
    start();
}

void FtpClient::startDownload()
{
    ++_generation;
    _busy = true;
    progressed();
    data().process = kDownload;
    // Opening also empties an existing file of that name, before anything is asked of the server.
    if (!openLocalFile()) {
        // Queued, so the completion event comes after this call has returned to its caller.
        failLater(QStringLiteral("550"));
        return;
    }
    start();
}

// Picks the request up at the stage the connections have reached: connect, log in anew, ask for a
// data port, or send the command at once.
void FtpClient::start()
{
    switch (_control->state()) {
    case QAbstractSocket::UnconnectedState:
        _replies.reset();
        _control->connectToHost(_host, _port);
        return;
    case QAbstractSocket::ConnectedState:
        break;
    default:
        return; // the login under way goes on to the passive address
    }
    switch (_data->state()) {
    case QAbstractSocket::UnconnectedState:
        // The drive is chosen by the USER name at login, so going from "intern" to "usb1" needs a
        // new control connection.
        if (data().currentDrive == data().oldDrive)
            askForPassiveAddress();
        else
            reconnectControl();
        break;
    case QAbstractSocket::ConnectedState:
        runStagedCommand();
        break;
    default:
        break; // its connected notice runs the command
    }
}

void FtpClient::reconnectControl()
{
    {
        // Our own close, not the server's: the request goes on with the new login.
        const QSignalBlocker quiet(_control);
        // The signals are blocked for this scope only; the connected notice of the new connection
        // below must get through.
        _control->abort();
    }
    // Set by hand, because the blocked close notice did not run control_closeHandler.
    data().ftpActive = false;
    _replies.reset();
    _control->connectToHost(_host, _port);
}

void FtpClient::close()
{
    _stall.stop();
    for (QTcpSocket *socket : {_control, _data}) {
        if (!socket)
            continue;
        // Must come before abort, whose disconnected notice would otherwise run the close handlers
        // and end a request.
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
    }
}

void FtpClient::writeControl(const QByteArray &line)
{
    if (_control->state() != QAbstractSocket::ConnectedState)
        return;
    _control->write(line + "\r\n");
    _control->flush();
}

void FtpClient::askForPassiveAddress()
{
    // Binary mode keeps the server from converting line ends inside the file. The reply to TYPE
    // matches no step in onReply, so PASV can follow without waiting for it.
    if (data().process == kDownload)
        writeControl("TYPE I");
    writeControl("PASV ");
}

void FtpClient::control_connectedHandler()
{
    // Nothing is sent yet: the login starts when the server greets with 220.
    data().ftpActive = true;
    progressed();
}

void FtpClient::control_closeHandler()
{
    // While idle, a close does no more than this; the next start() connects and logs in again.
    data().ftpActive = false;
    // After "226" the data connection may still be draining; that end is already on its way.
    if (_busy && _waiting == Waiting::Nothing)
        failRequest();
}

void FtpClient::control_errorHandler()
{
    // A refused connect gives no closed notice.
    if (_control->state() == QAbstractSocket::UnconnectedState)
        control_closeHandler();
}

void FtpClient::progressed()
{
    // An idle client does not arm the timer, so a late reply cannot make a finished request time
    // out.
    if (_busy)
        _stall.start();
}

void FtpClient::failRequest()
{
    _stall.stop();
    if (!_busy)
        return;
    // Both are reset before the aborts below, whose close notices run at once: a set _busy would
    // enter this method again, and a set _waiting would report success.
    _busy = false;
    _waiting = Waiting::Nothing;
    _control->abort();
    _replies.reset();
    data().ftpActive = false;
    closeDataConnection();
    ScannerData &d = data();
    if (d.process == kDownload) {
        finishDownload(QStringLiteral("550"));
    } else {
        // Emptied after the data connection is closed, since its close handler may still add a
        // last line to these lists.
        d.ftpFolder.currentFolder.clear();
        d.ftpFolder.currentFiles.clear();
        d.ftpFolder.currentProjectFiles.clear();
        finishListing(QStringLiteral("450"));
    }
}

void FtpClient::control_dataHandler()
{
    progressed();
    const FtpReplies replies = _replies.feed(_control->readAll());
    // One arrival can hold several replies; they are handled in the order they came.
    for (const QString &code : replies.codes)
        onReply(code, replies);
}

void FtpClient::onReply(const QString &code, const FtpReplies &replies)
{
    ScannerData &d = data();
    const bool download = d.process == kDownload;
    if (code == QLatin1String("226")) {
        d.ftpFolder.ftpReturn = code;
        if (d.process == kGetDirList)
            completeWhenDrained(Waiting::ListingDone);
        else if (download)
            completeWhenDrained(Waiting::DownloadDone);
        return;
    }
    if (code == QLatin1String("550")) {
        if (download) {
            closeDataConnection();
            d.ftpFolder.fileMissing = true;
            finishDownload(code);
        }
        return;
    }
    if (code == QLatin1String("530")) {
        // Not logged in (a drive that is not mounted): no later reply can come, so the request ends
        // now as refused, and the next one logs in anew.
        qWarning("FTP: the login was refused, the request is given up");
        failRequest();
        return;
    }
    if (code == QLatin1String("426") && d.process != kGetDirList && !download)
        return; // no transfer of ours was running
    if (code == QLatin1String("450") || code == QLatin1String("426")) {
        // A download answered so still needs its completion, or its screen would wait for ever.
        closeDataConnection();
        if (download) {
            finishDownload(code);
        } else {
            if (code == QLatin1String("426"))
                d.ftpFolder = FtpFolderRecord{{}, {}, {}, d.ftpFolder.selectedFolder, {}};
            finishListing(code);
        }
        return;
    }

    d.ftpFolder.ftpReturn = code;
    if (code == QLatin1String("220")) {
        const QByteArray user = userLine(d.currentDrive);
        if (!user.isEmpty())
            writeControl(user);
        d.oldDrive = d.currentDrive;
    } else if (code == QLatin1String("331")) {
        writeControl("PASS");
    } else if (code == QLatin1String("230")) {
        askForPassiveAddress();
    } else if (code == QLatin1String("227") && replies.passive) {
        // Only the port is taken from the reply: the data goes to the host we logged in to.
        d.passivFtpIP = _control->peerAddress().toString();
        d.passivFtpPort = replies.passive->port;
        _data->abort();
        _listing.reset();
        _data->connectToHost(_control->peerAddress(), replies.passive->port);
    }
}

void FtpClient::data_connectedHandler()
{
    progressed();
    runStagedCommand();
}

void FtpClient::runStagedCommand()
{
    ScannerData &d = data();
    if (d.ftpCommand.isEmpty())
        return;
    const bool listing = d.ftpCommand == QLatin1String("LIST");
    if (!listing && d.ftpCommand != QLatin1String("RETR"))
        return;
    // Checked before anything is written; a refused path ends with the same codes as a failed
    // request.
    if (!FtpArgument::isSafe(d.ftpCommandParams)) {
        closeDataConnection();
        if (d.process == kDownload)
            finishDownload(QStringLiteral("550"));
        else
            finishListing(QStringLiteral("450"));
        return;
    }
    if (listing) {
        d.rootFtpFolder = d.ftpCommandParams.isEmpty();
        // From here on readData passes arriving bytes to the listing parser, which appends, so the
        // lists of the previous folder are cleared first.
        d.process = kGetDirList;
        d.ftpFolder.currentFolder.clear();
        d.ftpFolder.currentFiles.clear();
        d.ftpFolder.currentProjectFiles.clear();
        writeControl("LIST " + d.ftpCommandParams.toUtf8());
    } else if (!d.ftpCommandParams.isEmpty()) {
        writeControl("RETR " + d.ftpCommandParams.toUtf8());
    }
}

void FtpClient::data_dataHandler()
{
    progressed();
    readData();
}

void FtpClient::readData()
{
    if (!_data->isOpen())
        return;
    ScannerData &d = data();
    if (d.process == kGetDirList) {
        _listing.feed(_data->readAll(), d.ftpFolder);
        if (_listing.overflowed()) {
            qWarning("FTP: a listing of more than %d entries or %lld bytes is refused",
                     FtpListingParser::kMaxEntries, qlonglong(FtpListingParser::kMaxKeptBytes));
            // Ends the request with the lists emptied, so a cut-off listing does not pass for a
            // whole one.
            failRequest();
        }
    } else if (d.process == kDownload && _file.isOpen()) {
        while (_data->bytesAvailable() > 0) {
            const QByteArray chunk = _data->read(kReadBufferBytes);
            // A short write is only noted here; finishDownload later turns the 226 into a 550.
            if (_file.write(chunk) != chunk.size())
                _fileFailed = true;
        }
    }
}

void FtpClient::data_closeHandler()
{
    // Takes the bytes still buffered before the listing's last line is closed off or the file is
    // finished.
    readData();
    if (data().process == kGetDirList)
        _listing.finish(data().ftpFolder);
    // Cleared before finishing, so a second close notice cannot complete the request twice. If the
    // data ends before the 226, this is Nothing and completeWhenDrained calls back here later.
    const Waiting what = std::exchange(_waiting, Waiting::Nothing);
    if (what == Waiting::ListingDone)
        finishListing(QStringLiteral("226"));
    else if (what == Waiting::DownloadDone)
        finishDownload(QStringLiteral("226"));
}

void FtpClient::completeWhenDrained(Waiting what)
{
    _waiting = what;
    if (_data->state() == QAbstractSocket::UnconnectedState)
        data_closeHandler();
}

void FtpClient::finishListing(const QString &code)
{
    ScannerData &d = data();
    d.ftpFolder.ftpReturn = code;
    // Taken before the event, whose listeners may start the next request and raise the count.
    const quint64 generation = _generation;
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::FTP_CHANGE_FOLDER,
                                                     QVariant::fromValue(d.ftpFolder));
    endRequest(generation);
}

void FtpClient::finishDownload(const QString &code)
{
    QString result = code;
    if (_file.isOpen()) {
        // A file that is not whole must not pass for the download.
        if (result == QLatin1String("226") && (_fileFailed || !_file.flush()))
            result = QStringLiteral("550");
        // The file stays in place but empty. If it never opened, this block is skipped and the
        // code passes through unchanged.
        if (result != QLatin1String("226"))
            _file.resize(0);
        _file.close();
    }
    _fileFailed = false;
    data().ftpFolder.ftpReturn = result;
    const quint64 generation = _generation;
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE);
    endRequest(generation);
}

void FtpClient::failLater(const QString &code)
{
    const quint64 generation = _generation;
    QMetaObject::invokeMethod(
        this,
        [this, code, generation] {
            // A request started before this queued call runs owns _file by then, and must not have
            // it closed by the older failure.
            if (generation == _generation)
                finishDownload(code);
        },
        Qt::QueuedConnection);
}

void FtpClient::endRequest(quint64 generationAtRaise)
{
    ScannerData &d = data();
    _waiting = Waiting::Nothing;
    if (generationAtRaise == _generation) {
        _busy = false;
        _stall.stop();
        d.process.clear();
        d.ftpCommand.clear();
        d.ftpCommandParams.clear();
    }
    Q_EMIT requestEnded();
    closeDataConnection();
    d.ftpFolder.ftpReturn.clear();
    d.ftpFolder.fileMissing = false;
}

void FtpClient::closeDataConnection()
{
    if (_data->state() != QAbstractSocket::UnconnectedState)
        _data->abort();
}

bool FtpClient::openLocalFile()
{
    // A file left open by an earlier request is closed first, because QFile cannot take a new name
    // while open.
    _file.close();
    _fileFailed = false;
    // The result needs no check of its own: without the folder, the open below fails and
    // startDownload reports it.
    QDir().mkpath(DownloadPath::folder());
    _file.setFileName(DownloadPath::localFile(data().filename));
    return _file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}
