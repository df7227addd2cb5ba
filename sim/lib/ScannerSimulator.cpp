/*
 * Ties one scanner model, fault set and record to the command, FTP and help servers. start()
 * builds the drive folders first, then the responder and servers, and listens on the ports in
 * turn; a failure on the way undoes the servers. stop() takes the servers down but leaves the
 * model, the faults, the record and the folders as they are. Events raised here go out through the
 * command server and are skipped while there is none.
 */
#include "ScannerSimulator.h"

#include "CommandResponder.h"
#include "CommandServer.h"
#include "FixtureTree.h"
#include "FtpServer.h"
#include "HelpServer.h"

ScannerSimulator::ScannerSimulator(QObject *parent) : ScannerSimulator(SimulatorOptions(), parent) {}

ScannerSimulator::ScannerSimulator(const SimulatorOptions &options, QObject *parent)
    : QObject(parent), _options(options)
{
    _model.setModelNumber(options.model);
    _model.setFirmware(options.firmware);
    _model.setSerial(options.serial);
    connect(&_model, &ScannerModel::scanCompleted, this, [this](const ScannerModel::ScanResult &result) {
        // The scan is put on the drive before the event goes out, so a client that reacts by
        // fetching it finds the file. Both pointers are null until start() has run, and _command
        // is null again after stop().
        if (_fixtures)
            _fixtures->addScan(result.drive, result.path, result.scan);
        if (_command)
            _command->broadcastFinishEvent();
    });
}

ScannerSimulator::~ScannerSimulator()
{
    stop();
}

bool ScannerSimulator::start()
{
    if (_running)
        return true;
    _error.clear();
    _fixtures = std::make_unique<FixtureTree>(_options.root, _options.model, _options.previewSize,
                                              _options.serial, _options.manyScans);
    // A failed build leaves its reason in _error; dropping the tree makes rootPath() and
    // drivePath() empty again.
    if (!_fixtures->build(&_error)) {
        _fixtures.reset();
        return false;
    }
    _responder = std::make_unique<CommandResponder>(_model, [this](const QString &serial) {
        // The client gets the path as the scanner names it, not the local one: serial "S7350-0421"
        // gives "/data/report/S7350-0421.report". An empty local path is passed on as an empty
        // answer.
        const QString local = _fixtures->writeReport(serial);
        return local.isEmpty() ? QString()
                               : QStringLiteral("/data/report/") + serial + QStringLiteral(".report");
    });
    _command = std::make_unique<CommandServer>(*_responder, _faults, _record, _options.messageGapMs);
    _ftp = std::make_unique<FtpServer>([this](const QString &drive) { return drivePath(drive); }, _model,
                                       _faults, _record, _options.commonFtpWording);
    _http = std::make_unique<HelpServer>([this] { return _model.modelNumber(); }, _record);

    // The chain ends at the first port that can't be opened, and a non-empty _error then marks the
    // failure. stop() closes whatever already listens and doesn't touch _error, so errorString()
    // still tells the reason afterwards.
    if (!_command->listen(_options.address, _options.commandPort))
        _error = QStringLiteral("command port: ") + _command->errorString();
    else if (!_ftp->listen(_options.address, _options.ftpPort))
        _error = QStringLiteral("FTP port: ") + _ftp->errorString();
    else if (!_http->listen(_options.address, _options.httpPort))
        _error = QStringLiteral("HTTP port: ") + _http->errorString();
    if (!_error.isEmpty()) {
        stop();
        return false;
    }
    _running = true;
    return true;
}

void ScannerSimulator::stop()
{
    if (_command)
        _command->close();
    if (_ftp)
        _ftp->close();
    if (_http)
        _http->close();
    // The responder goes last because the command server was built with a reference to it. The
    // null checks above matter since the destructor calls this even when start() never ran.
    _command.reset();
    _ftp.reset();
    _http.reset();
    _responder.reset();
    _running = false;
}

quint16 ScannerSimulator::commandPort() const
{
    return _command ? _command->port() : 0;
}

quint16 ScannerSimulator::ftpPort() const
{
    return _ftp ? _ftp->port() : 0;
}

quint16 ScannerSimulator::httpPort() const
{
    return _http ? _http->port() : 0;
}

QString ScannerSimulator::rootPath() const
{
    return _fixtures ? _fixtures->rootPath() : QString();
}

QString ScannerSimulator::drivePath(const QString &drive) const
{
    return _fixtures ? _fixtures->drivePath(drive) : QString();
}

void ScannerSimulator::raiseMessageBox(const ScannerModel::MessageBox &box)
{
    // The box is open in the model before clients hear of it, so an answer sent at once finds it.
    _model.openMessageBox(box);
    if (_command)
        _command->broadcast(CommandResponder::messageBoxMessage(box));
}

void ScannerSimulator::sendErrorEvent(const QString &word)
{
    if (_command)
        _command->broadcast(CommandResponder::eventMessage(QStringLiteral("error"), word));
}

void ScannerSimulator::sendScanEvent(const QString &word)
{
    if (_command)
        _command->broadcast(CommandResponder::eventMessage(QStringLiteral("scan"), word));
}

void ScannerSimulator::sendRaw(const QByteArray &bytes)
{
    if (_command)
        _command->broadcast(bytes);
}

void ScannerSimulator::startScanFromScanner()
{
    // Fills the same option map as a "scan" line, from the stored user settings; file name and
    // position come from their "next" entries.
    QMap<QString, QString> options;
    const QMap<QString, QString> settings = _model.userSettings();
    options.insert(QStringLiteral("file"), settings.value(QStringLiteral("filenext")));
    options.insert(QStringLiteral("path"), settings.value(QStringLiteral("path")));
    options.insert(QStringLiteral("resolution"), settings.value(QStringLiteral("resolution")));
    options.insert(QStringLiteral("quality"), settings.value(QStringLiteral("quality")));
    options.insert(QStringLiteral("drive"), settings.value(QStringLiteral("drive")));
    options.insert(QStringLiteral("scanpos"), settings.value(QStringLiteral("positionnext")));
    options.insert(QStringLiteral("memorize"), QString());
    _model.startScan(options);
}

void ScannerSimulator::endScanFromScanner()
{
    _model.finishScan();
    sendScanEvent(QStringLiteral("fin"));
}

void ScannerSimulator::setDriveMounted(const QString &drive, bool mounted)
{
    _model.setDriveMounted(drive, mounted);
}

void ScannerSimulator::dropConnections()
{
    if (_command)
        _command->dropAll();
    // Sessions end but the FTP listener stays open, so clients can connect again on the same port,
    // unlike after stop().
    if (_ftp)
        _ftp->dropAll();
}

int ScannerSimulator::commandConnectionCount() const
{
    return _command ? _command->sessionCount() : 0;
}
