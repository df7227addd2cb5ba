#pragma once

#include "network/CommandWriter.h"
#include "network/MessageFramer.h"
#include "network/OrderSequencePlayer.h"
#include "network/ReplyParser.h"
#include "network/ScanProgressTimer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class DialogModule;
class FtpClient;
class GlobalEvent;
class LocalStore;
class QTcpSocket;
class StatusPollTimer;
class WIFIObj;
struct ScannerData;

// The one command connection to the scanner: writes command lines, frames the XML messages that come
// back, and plays the order sequences that the rest of the app asks for on the bus.
class SocketConnection : public QObject
{
    Q_OBJECT
public:
    // The orders played on every new connection.
    static const QStringList CONNECT_SEQUENCE;

    // A connection on which nothing arrives for this long while a written order waits for its answer
    // is given up as lost.
    static constexpr int kSilenceTimeoutMs = 60000;
    // For every connection made from now on; tests shorten it.
    static void setSilenceTimeout(int ms);

    explicit SocketConnection(QObject *parent = nullptr);
    ~SocketConnection() override;

    void init();
    void setOrderSequence(GlobalEvent &event);
    // Detaches everything before closing, so the app's own close raises nothing.
    void removeSocketConnection();

private:
    void connectedToServer();
    void receiveData();
    void ioErrorHandler();
    void closeSocket();
    void silenceHandler();
    // Watches the connection while an order that it wrote waits for its answer.
    void watchSilence();
    void scannerAnswer_Handler(GlobalEvent &event);

    // One complete message of the command connection.
    void handleData(const QString &message);
    void perform(const ReplyEffect &effect);
    void playOrderSequence();
    // Plays the next step when an order is waiting for its answer.
    void advance();
    // What went out: a line, an FTP request, or nothing.
    Command::Kind sendCommand(const QString &command, const QString &params = QString());
    void writeLine(const QString &line);
    void scanProgressTicked(const ScanProgressTimer::Tick &tick);
    // The shared model is one object: only the player's list needs copying into it.
    void publishSequence();
    void showToast(const QString &text, int length);

    static ScannerData &scannerData();

    QPointer<DialogModule> _dialog;
    QPointer<WIFIObj> _wifi;
    std::unique_ptr<LocalStore> _localStore;
    QTcpSocket *_socket = nullptr;
    MessageFramer _framer;
    OrderSequencePlayer _player;

    FtpClient *_ftp = nullptr;
    int _oldMounted = -1;

    StatusPollTimer *_statusPoll = nullptr;
    ScanProgressTimer *_scanProgress = nullptr;
    QTimer _silence;
    bool _lineAwaited = false; // the order in flight went out on this connection, not to FTP
};
