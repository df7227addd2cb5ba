#pragma once

#include "ScannerModel.h"
#include "SimFaults.h"
#include "SimRecord.h"

#include <QObject>
#include <QPointer>
#include <QTcpSocket>
#include <functional>

class FtpTransfer;

// One FTP control connection. Users name drives ("scans", "p1", "p2"); the password is empty.
// The scanner's own wording holds no digits and no "OK." besides the codes, so that a client that
// looks for codes anywhere in an arrival never finds one by accident; the common wording is that of
// widespread servers ("226 Directory send OK.", byte counts in "150").
class FtpSession : public QObject
{
    Q_OBJECT
public:
    using DriveFolder = std::function<QString(const QString &drive)>;

    FtpSession(QTcpSocket *socket, int id, DriveFolder driveFolder, ScannerModel &model, SimFaults &faults,
               SimRecord &record, bool commonWording = false, QObject *parent = nullptr);

    void close();

Q_SIGNALS:
    void closed(FtpSession *session);

private:
    void readLines();
    void handle(const QString &line);
    void reply(const QByteArray &text);
    void reply(const QByteArray &scannerText, const QByteArray &commonText);
    // A fault of this step has been acted on: the step's own reply is not to be sent.
    bool stepFails(const QString &step);
    void passive();
    void list(const QString &argument);
    void retrieve(const QString &argument);
    void transferDone(bool complete);
    void startTransferFault();
    bool resolve(const QString &argument, struct FtpPath *path);
    // A data connection waits unused and the path stays inside the drive; replies when not.
    bool prepareTransfer(const QString &argument, struct FtpPath *path);

    QPointer<QTcpSocket> _socket;
    int _id;
    DriveFolder _driveFolder;
    ScannerModel &_model;
    SimFaults &_faults;
    SimRecord &_record;
    QByteArray _buffer;
    QString _pendingDrive; // after USER, before PASS
    QString _drive;        // logged in as this drive's user
    QPointer<FtpTransfer> _transfer;
    bool _transferRunning = false;
    bool _commonWording = false;
    bool _listingRunning = false;
    std::optional<SimFaults::FtpStep> _transferFault;
};
