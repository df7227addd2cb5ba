#pragma once

#include "network/FtpListingParser.h"
#include "network/FtpReplyParser.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

struct ScannerData;

// The link's FTP client: a control connection logged in by drive, a passive data connection per
// request, listings into the listing record of the scanner model, downloads streamed into a file of
// the documents folder. The request's fields are staged in the scanner model by its caller.
class FtpClient : public QObject
{
    Q_OBJECT
public:
    explicit FtpClient(QObject *parent = nullptr);
    ~FtpClient() override;

    // A request that sees no progress for this long (no reply, no connection, no data) has failed.
    static constexpr int kStallTimeoutMs = 15000;

    void setServer(const QString &host, quint16 port);
    void setStallTimeout(int ms) { _stall.setInterval(ms); }

    // "FTPCommand": list `ftpCommandParams` on `currentDrive`.
    void startListing();
    // "FTPCommandDownload": fetch `ftpCommandParams` into the local file `filename`.
    void startDownload();
    // Detaches and closes both connections; an open download file is left as it is.
    void close();

Q_SIGNALS:
    // A request has ended: the order-sequence player may go on.
    void requestEnded();

private:
    enum class Waiting { Nothing, ListingDone, DownloadDone };

    void start();
    void control_connectedHandler();
    void control_dataHandler();
    void control_closeHandler();
    void control_errorHandler();
    void data_connectedHandler();
    void data_dataHandler();
    void data_closeHandler();

    void onReply(const QString &code, const FtpReplies &replies);
    void writeControl(const QByteArray &line);
    void askForPassiveAddress();
    void runStagedCommand();
    void reconnectControl();
    void readData();

    // "226" of a listing or a download: finished once the data connection has delivered everything.
    void completeWhenDrained(Waiting what);
    void finishListing(const QString &code);
    void finishDownload(const QString &code);
    void failLater(const QString &code);
    // The server went away or quiet: the request ends as a refused one, and the next request logs
    // in anew.
    void failRequest();
    void progressed();
    void endRequest(quint64 generationAtRaise);
    void closeDataConnection();
    bool openLocalFile();

    static ScannerData &data();

    QString _host;
    quint16 _port = 21;
    QTcpSocket *_control = nullptr;
    QTcpSocket *_data = nullptr;
    FtpReplyParser _replies;
    FtpListingParser _listing;
    QFile _file;
    bool _fileFailed = false;
    Waiting _waiting = Waiting::Nothing;
    bool _busy = false;
    QTimer _stall;
    // Counts the requests started, so an end does not clear a request staged while its event ran.
    quint64 _generation = 0;
};
