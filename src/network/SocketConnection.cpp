/*
 * Runs the command connection to the scanner. Orders leave _player's sequence through
 * playOrderSequence() and sendCommand(), either as a line on the socket or as a request to _ftp.
 * Answers come back through receiveData(), handleData() and perform(), and advance() then plays
 * the next order; a finished FTP request leads to advance() as well. Shared state lives in the
 * ScannerData of DynamicConfig, which other code reaches through events on the bus. init() has to
 * run before the link is used, and removeSocketConnection() undoes it.
 */
#include "network/SocketConnection.h"

#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "dialog/DialogModule.h"
#include "locale/LocaleText.h"
#include "localstore/LocalStore.h"
#include "network/CommandWriter.h"
#include "network/FtpClient.h"
#include "network/ServerPort.h"
#include "network/StatusPollTimer.h"
#include "network/WIFIObj.h"
#include "platform/AppSettings.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>

namespace
{
constexpr int kConnectionClosedToastLength = 9;
const QString kSubScanItem = QStringLiteral("subScan");
const QString kDefaultSubScan = QStringLiteral("h");
int silenceTimeoutMs = SocketConnection::kSilenceTimeoutMs;
} // namespace

// The value is shared by all connections and read in init(), so a change affects only connections
// initialised after it.
void SocketConnection::setSilenceTimeout(int ms)
{
    silenceTimeoutMs = ms;
}

// Sixteen orders played once per connect, in this order. `getUserStatus` stands in it twice, so an
// order's name doesn't identify its position. connectedToServer() sets the FTP command to LIST
// before it starts the sequence, whose last order is `FTPCommand`.
const QStringList SocketConnection::CONNECT_SEQUENCE = {
    "getSerial",  "getDeviceInfo", "getLanguage",    "getUnits",   "getTemperature", "getAdd",
    "getVersion", "getUserStatus", "getResolutions", "getSupport", "getUserStatus",  "getUserSettings",
    "getUSB",     "checkSystem",   "getStatus",      "FTPCommand",
};

// Looks up the dialog only; socket and timers are made in init(). The cast gives null when no such
// object is registered, hence the checks of _dialog before each use.
SocketConnection::SocketConnection(QObject *parent) : QObject(parent)
{
    _dialog = qobject_cast<DialogModule *>(DynamicConfig::instance()->object(QStringLiteral("globalDialog")));
}

// Takes the object's listeners off the bus. After an earlier teardown this does nothing, as the
// pointers are null by then.
SocketConnection::~SocketConnection()
{
    removeSocketConnection();
}

// The data belongs to DynamicConfig and outlives this connection, which is why init() has to reset
// what an earlier one left behind.
ScannerData &SocketConnection::scannerData()
{
    return DynamicConfig::instance()->scannerData();
}

void SocketConnection::init()
{
    DynamicConfig *config = DynamicConfig::instance();
    _localStore = std::make_unique<LocalStore>();
    _wifi = qobject_cast<WIFIObj *>(config->object(QStringLiteral("wifiConnector")));

    // The slots are connected before the connect attempt at the end of init(), so no notice of the
    // socket can be missed.
    _socket = new QTcpSocket(this);
    connect(_socket, &QTcpSocket::connected, this, &SocketConnection::connectedToServer);
    connect(_socket, &QTcpSocket::readyRead, this, &SocketConnection::receiveData);
    connect(_socket, &QTcpSocket::errorOccurred, this, &SocketConnection::ioErrorHandler);
    connect(_socket, &QTcpSocket::disconnected, this, &SocketConnection::closeSocket);

    _ftp = new FtpClient(this);
    _ftp->setServer(_wifi ? _wifi->server : QString(), AppSettings::current().ftpPort);
    connect(_ftp, &FtpClient::requestEnded, this, &SocketConnection::advance);

    // removeSocketConnection() has to remove exactly these two listeners again; a listener added
    // here needs its counterpart there.
    auto *bus = GlobalEventDispatcher::instance();
    bus->addEventListener(GlobalEvent::SCANNER_SEND_ANSWER, this, &SocketConnection::scannerAnswer_Handler);
    bus->addEventListener(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, this,
                          &SocketConnection::setOrderSequence);

    // The poll gets a predicate on the player's current order. Its own order goes straight to
    // sendCommand(), so it neither moves the sequence nor changes _lineAwaited.
    _statusPoll = new StatusPollTimer([this] { return _player.currentOrder() == 0; }, this);
    connect(_statusPoll, &StatusPollTimer::pollDue, this,
            [this] { sendCommand(QStringLiteral("getUserStatus")); });
    _scanProgress = new ScanProgressTimer(this);
    connect(_scanProgress, &ScanProgressTimer::ticked, this, &SocketConnection::scanProgressTicked);
    // Single shot: each start() sets a new full deadline, and a timeout ends the connection once.
    _silence.setSingleShot(true);
    _silence.setInterval(silenceTimeoutMs);
    connect(&_silence, &QTimer::timeout, this, &SocketConnection::silenceHandler);

    ScannerData &data = scannerData();
    data.messagebox = MessageboxRecord();
    data.active = false;
    data.ftpActive = false;
    data.ftpFolder = FtpFolderRecord();
    data.process.clear();
    data.ftpCommand.clear();
    data.ftpCommandParams.clear();
    data.currentDrive.clear();
    data.oldDrive.clear();
    // Without a stored value the default "h" is used and saved, so the next start reads it back
    // from the store.
    QString subScan = _localStore->getLocalStoreData(kSubScanItem);
    if (subScan.isEmpty()) {
        subScan = kDefaultSubScan;
        _localStore->saveLocalStoreData(kSubScanItem, subScan);
    }
    data.localStore = LocalStoreRecord{subScan};

    // Last step, when slots, listeners, timers and the reset data are ready. Without a WIFIObj the
    // host name is empty.
    _socket->connectToHost(_wifi ? _wifi->server : QString(), serverPort());
}

// `active` is set first, because setOrderSequence() ignores requests without it. The sequence is
// published before the connected event, so listeners already find it in ScannerData, and the first
// order goes out only after they have been told.
void SocketConnection::connectedToServer()
{
    ScannerData &data = scannerData();
    data.active = true;
    data.ftpCommand = QStringLiteral("LIST");
    data.ftpCommandParams.clear();
    _player.start(CONNECT_SEQUENCE);
    data.socketFirstStart = false;
    _statusPoll->start();
    publishSequence();
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_TRUE);
    playOrderSequence();
}

// One read can bring part of a message or several at once, so the bytes go through _framer and
// each message it returns is handled in turn.
void SocketConnection::receiveData()
{
    if (!_socket || _socket->bytesAvailable() <= 0)
        return;
    // Any bytes count as a sign of life, even an unfinished answer, and restart the full interval.
    // A stopped timer stays stopped, since then no answer is being waited for.
    if (_silence.isActive())
        _silence.start();
    const QStringList messages = _framer.feed(_socket->readAll());
    for (const QString &message : messages) {
        // A firmware refusal tears the link down: what the refused scanner sent after it is not read.
        if (!_socket)
            return;
        handleData(message);
    }
}

// Applies one answer: the parser changes ScannerData and returns effects, which are performed
// before the sequence is published and the event raised. The listeners thus see the state after
// the effects.
void SocketConnection::handleData(const QString &message)
{
    // Only receiveData calls this, with the socket, and the timers live as long as the socket.
    ReplyLinkState state{_oldMounted, _scanProgress->isRunning(), _scanProgress->count()};
    const ReplyOutcome outcome = ReplyParser::handle(message, scannerData(), state);
    if (outcome.parsed) {
        // The parser works on a copy in `state`; the mounted drives are taken over only from a
        // message that could be parsed.
        _oldMounted = state.oldMounted;
        for (const ReplyEffect &effect : outcome.effects)
            perform(effect);
        publishSequence();
        if (!outcome.event.isEmpty())
            GlobalEventDispatcher::instance()->dispatchEvent(outcome.event, outcome.eventData);
    }
    // Also reached for a message that was not parsed, so that one unreadable answer doesn't by
    // itself keep the sequence from moving on.
    advance();
}

// Carries out one effect of an answer. Effects run in the order the parser listed them, and each
// may change what the next one finds.
void SocketConnection::perform(const ReplyEffect &effect)
{
    // After a firmware refusal has torn the link down the timers are gone; the rest still runs.
    switch (effect.kind) {
    // Sent beside the sequence: _player is not told, and _lineAwaited keeps the value of the last
    // sequence order.
    case ReplyEffect::Kind::SendOrder:
        sendCommand(effect.text);
        break;
    case ReplyEffect::Kind::StartProgressTimer:
        if (_scanProgress)
            _scanProgress->start();
        break;
    case ReplyEffect::Kind::StopProgressTimer:
        if (_scanProgress)
            _scanProgress->stop();
        break;
    case ReplyEffect::Kind::ResetProgressCount:
        if (_scanProgress)
            _scanProgress->resetCount();
        break;
    case ReplyEffect::Kind::ResetProgress:
        if (_scanProgress)
            _scanProgress->resetProgress();
        break;
    case ReplyEffect::Kind::RaiseEvent:
        GlobalEventDispatcher::instance()->dispatchEvent(effect.text, effect.data);
        break;
    case ReplyEffect::Kind::ShowToast:
        showToast(effect.text, effect.number);
        break;
    case ReplyEffect::Kind::ShowDialog:
        if (_dialog)
            _dialog->showDialog(effect.text, effect.message, effect.labels, effect.cancelLabel, effect.box);
        break;
    case ReplyEffect::Kind::CloseDialog:
        if (_dialog)
            _dialog->closeDialog();
        break;
    case ReplyEffect::Kind::EndSequence:
        _player.clear();
        break;
    case ReplyEffect::Kind::HoldSequence:
        _player.stopWaiting();
        break;
    case ReplyEffect::Kind::StartCloseAllNotice:
        // Not tied to this object: the teardown that follows must not cancel it.
        QTimer::singleShot(1000, [] {
            GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_FALSE);
        });
        break;
    case ReplyEffect::Kind::TearDown:
        removeSocketConnection();
        break;
    }
}

// Only blocks new sequences by clearing `active`. The closing event and the toast come from
// closeSocket(), which hangs on the `disconnected` signal.
void SocketConnection::ioErrorHandler()
{
    scannerData().active = false;
}

// Gives up a link that has been silent for the whole interval. _socket is valid here, because the
// teardown that clears it also stops this timer.
void SocketConnection::silenceHandler()
{
    qWarning("Command connection: no answer for %d ms, the connection is given up", _silence.interval());
    // Must precede abort(), which makes a connected socket emit `disconnected`. closeSocket()
    // would otherwise run twice, with two events and two toasts; now it runs once, by the direct
    // call below.
    disconnect(_socket, nullptr, this, nullptr);
    _socket->abort();
    closeSocket();
}

// Watches only while the player has an order out that was written as a line. FTP orders get no
// answer on this socket, so a long download must not run into the timeout. Each call sets the
// deadline anew or cancels it.
void SocketConnection::watchSilence()
{
    if (_socket && _player.orderSent() && _lineAwaited)
        _silence.start();
    else
        _silence.stop();
}

// Reports the end of the link but keeps the socket and the other objects; removeSocketConnection()
// releases them.
void SocketConnection::closeSocket()
{
    scannerData().active = false;
    if (_statusPoll)
        _statusPoll->stop();
    _silence.stop();
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_FALSE);
    showToast(localeText(QStringLiteral("MSG_CONNECTION_CLOSED")), kConnectionClosedToastLength);
}

// Starts a sequence asked for over the bus. Without an active link the request is dropped, not
// queued.
void SocketConnection::setOrderSequence(GlobalEvent &event)
{
    ScannerData &data = scannerData();
    if (!data.active)
        return;
    const QString params = event.value(BusRequests::PARAMS).toString();
    // Empty parameters leave data.params as it is. A text stored here takes precedence in
    // sendCommand() and is cleared there once a line has been written.
    if (!params.isEmpty())
        data.params = params;
    _player.start(event.value(BusRequests::ORDER_SEQUENCE).toStringList());
    playOrderSequence();
}

// Reports the progress, then sends at most one order; the next one waits for advance(). The player
// has moved on by then, so the sequence is published afterwards.
void SocketConnection::playOrderSequence()
{
    if (const auto progress = _player.progress())
        GlobalEventDispatcher::instance()->dispatchEvent(
            GlobalEvent::SCANNER_UPDATE_PROGRESS, QVariantMap{{QStringLiteral("progress"), *progress}});
    // Remembers whether this order was a line, for watchSilence(). An FTP or unknown order sets it
    // to false, so no deadline runs for an answer that won't come on the socket.
    if (const auto order = _player.takeNextOrder())
        _lineAwaited = sendCommand(*order) == Command::Kind::Line;
    publishSequence();
    watchSilence();
}

// Called after each handled message and each ended FTP request; the player decides whether that
// completes the current order. The silence watch is updated either way, as the effects of an
// answer may have ended or held the sequence.
void SocketConnection::advance()
{
    if (_player.takeAdvance())
        playOrderSequence();
    watchSilence();
}

// Turns an order name into a line or an FTP request and returns which it was. data.params wins
// over the argument: with "a" stored and "b" passed, "a" is used. An empty name does nothing and
// leaves the stored parameters alone.
Command::Kind SocketConnection::sendCommand(const QString &command, const QString &params)
{
    if (command.isEmpty())
        return Command::Kind::Unknown;
    ScannerData &data = scannerData();
    DynamicConfig *config = DynamicConfig::instance();
    const CommandContext context{
        config->text(QStringLiteral("appMan")), config->text(QStringLiteral("appOS")),
        config->text(QStringLiteral("appVersionShort")), QDateTime::currentMSecsSinceEpoch()};
    const Command out =
        CommandWriter::write(command, data.params.isEmpty() ? params : data.params, data, context);

    // The timer is prepared before the line is written, so the new expected time is in place when
    // the scanner's answer arrives.
    if (out.scanTimeInSec && _scanProgress)
        _scanProgress->prepareScan(*out.scanTimeInSec);
    if (out.clearsSubscan)
        data.subscan.reset();
    // The FTP kinds return from inside the switch and so skip the clearing below: data.params
    // stays set for them. The other kinds go on to it.
    switch (out.kind) {
    case Command::Kind::FtpList:
        if (_ftp)
            _ftp->startListing();
        return out.kind;
    case Command::Kind::FtpDownload:
        if (_ftp)
            _ftp->startDownload();
        return out.kind;
    case Command::Kind::Line:
        writeLine(out.line);
        break;
    case Command::Kind::Unknown:
        break;
    }
    // Parameters count for one order; left in place, they would override those of the next.
    // flush() then hands the line to the system at once instead of waiting for the event loop.
    data.params.clear();
    if (_socket)
        _socket->flush();
    return out.kind;
}

void SocketConnection::writeLine(const QString &line)
{
    // A closed connection swallows the line: nothing waits for its answer.
    if (_socket && _socket->state() == QAbstractSocket::ConnectedState)
        _socket->write(line.toUtf8());
}

// Passes a tick on as a progress event with the elapsed time. When a report is due, every third
// tick and so about every three seconds, `getProgress` is sent beside the sequence.
void SocketConnection::scanProgressTicked(const ScanProgressTimer::Tick &tick)
{
    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::SCANNER_UPDATE_PROGRESS,
        QVariantMap{{QStringLiteral("progress"), tick.progress}, {QStringLiteral("time"), tick.time}});
    if (tick.reportDue)
        sendCommand(QStringLiteral("getProgress"));
}

// The event carries no text: whoever raises it must have put the answer into ScannerData first.
// The line bypasses sendCommand(), so stored parameters stay untouched.
void SocketConnection::scannerAnswer_Handler(GlobalEvent &)
{
    writeLine(CommandWriter::answerLine(scannerData().answer));
    if (_socket)
        _socket->flush();
}

// ScannerData holds a copy for its readers, so this has to follow each change of _player that they
// should see.
void SocketConnection::publishSequence()
{
    scannerData().orderSequence = _player.orderSequence();
}

void SocketConnection::showToast(const QString &text, int length)
{
    if (_dialog)
        _dialog->showToast(text, length);
}

// Undoes init() and can be called again, since each pointer is set to null once its object is
// released. The timers are used without a null check because they are created and dropped together
// with the socket.
void SocketConnection::removeSocketConnection()
{
    if (_socket) {
        // Comes before close(), whose `disconnected` signal would otherwise run closeSocket() and
        // show the toast during a deliberate teardown.
        disconnect(_socket, nullptr, this, nullptr);
        auto *bus = GlobalEventDispatcher::instance();
        bus->removeEventListener(GlobalEvent::SCANNER_SEND_ANSWER, this,
                                 &SocketConnection::scannerAnswer_Handler);
        bus->removeEventListener(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, this,
                                 &SocketConnection::setOrderSequence);
        _statusPoll->stop();
        _scanProgress->stop();
        for (QObject *timer : {static_cast<QObject *>(_statusPoll), static_cast<QObject *>(_scanProgress)}) {
            disconnect(timer, nullptr, this, nullptr);
            // Deleted later, because the teardown may have been triggered from a signal of the
            // very timer. The disconnect above keeps it from reaching this object until then.
            timer->deleteLater();
        }
        _statusPoll = nullptr;
        _scanProgress = nullptr;
        _silence.stop();
        if (_socket->state() == QAbstractSocket::ConnectedState)
            _socket->close();
        // This may run inside one of the socket's own notices.
        _socket->deleteLater();
        _socket = nullptr;
    }
    if (_ftp) {
        // Cut off before close(), so that a request ended by closing can't call advance() on a
        // link that is gone.
        disconnect(_ftp, nullptr, this, nullptr);
        _ftp->close();
        _ftp->deleteLater();
        _ftp = nullptr;
    }
}
