#pragma once

#include "CommandResponder.h"
#include "SimFaults.h"
#include "SimRecord.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTcpSocket>
#include <QTimer>

// One client on the command port: reads "\n"-ended lines, answers each, and writes every
// message on its own, a short gap apart, so that the client never sees two in one arrival.
class CommandSession : public QObject
{
    Q_OBJECT
public:
    CommandSession(QTcpSocket *socket, int id, CommandResponder &responder, SimFaults &faults,
                   SimRecord &record, int messageGapMs, QObject *parent = nullptr);

    void send(const QByteArray &message, int pieces = 1, int delayMs = 0);
    void sendFinishEvent(); // only when the client asked for "fin" events
    void close();
    bool isOpen() const;

Q_SIGNALS:
    void closed(CommandSession *session);

private:
    struct Outgoing {
        QList<QByteArray> pieces;
        int delayMs = 0;
    };

    void readLines();
    void handleLine(const QString &line);
    void pump();

    QPointer<QTcpSocket> _socket;
    int _id;
    CommandResponder &_responder;
    SimFaults &_faults;
    SimRecord &_record;
    int _gapMs;
    QByteArray _buffer;
    bool _discarding = false; // inside an over-long line, until its end
    bool _notifyOnFinish = false;
    QQueue<Outgoing> _queue;
    QTimer _pumpTimer;
    QElapsedTimer _sinceLastWrite;
};
