#pragma once

#include "ScannerModel.h"
#include "SimFaults.h"
#include "SimRecord.h"

#include <QHostAddress>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class CommandResponder;
class CommandServer;
class FtpServer;
class HelpServer;
class FixtureTree;

struct SimulatorOptions {
    quint16 commandPort = 0; // 0: the system picks a free port
    quint16 ftpPort = 0;
    quint16 httpPort = 0;
    QHostAddress address = QHostAddress::LocalHost;
    QString model = QStringLiteral("7350"); // model number, after the family name in the type text
    QSize previewSize = QSize(512, 256);    // up to 8192 x 4096; small, so that tests start fast
    QString root;                           // fixture folder; "" makes a temporary one
    QString firmware = QStringLiteral("9.2.4");
    QString serial = QStringLiteral("S7350-0421");
    int messageGapMs = 15;         // pause between two messages on one command connection
    int manyScans = 3000;          // scans in the internal drive's folder "Many"
    bool commonFtpWording = false; // FTP reply texts as widespread servers word them
};

// The simulated scanner: command server, FTP server and help-page server on loopback, over a
// fixture tree of drives made at start. Tests make one, start() it and talk to the ports it reports.
class ScannerSimulator : public QObject
{
    Q_OBJECT
public:
    explicit ScannerSimulator(QObject *parent = nullptr);
    explicit ScannerSimulator(const SimulatorOptions &options, QObject *parent = nullptr);
    ~ScannerSimulator() override;

    // Builds the fixture tree and listens on all three services; false with errorString() set.
    bool start();
    void stop();
    bool isRunning() const { return _running; }
    QString errorString() const { return _error; }

    quint16 commandPort() const;
    quint16 ftpPort() const;
    quint16 httpPort() const;
    QHostAddress address() const { return _options.address; }

    ScannerModel *model() { return &_model; }
    SimRecord *record() { return &_record; }
    SimFaults *faults() { return &_faults; }

    // Fixture tree: the folder of all drives and the local folder behind one drive id.
    QString rootPath() const;
    QString drivePath(const QString &drive) const;

    // Things that happen on the scanner's side, sent to every open command connection.
    void raiseMessageBox(const ScannerModel::MessageBox &box);
    void sendErrorEvent(const QString &word); // <event><error>word</error></event>
    void sendScanEvent(const QString &word);  // <event><scan>word</scan></event>
    void sendRaw(const QByteArray &bytes);    // exactly these bytes, one write
    void startScanFromScanner();              // a scan started at the scanner's own keys
    void endScanFromScanner();                // the scan ends now and "fin" is announced
    void setDriveMounted(const QString &drive, bool mounted);
    void dropConnections(); // closes every command and FTP connection
    int commandConnectionCount() const;

private:
    SimulatorOptions _options;
    ScannerModel _model;
    SimRecord _record;
    SimFaults _faults;
    std::unique_ptr<FixtureTree> _fixtures;
    std::unique_ptr<CommandResponder> _responder;
    std::unique_ptr<CommandServer> _command;
    std::unique_ptr<FtpServer> _ftp;
    std::unique_ptr<HelpServer> _http;
    bool _running = false;
    QString _error;
};
