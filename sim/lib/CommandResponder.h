#pragma once

#include "CommandLine.h"
#include "ScannerModel.h"

#include <QByteArray>
#include <QList>
#include <functional>

// Turns one command line into the messages the scanner answers with, acting on the model.
// Socket-free, so every command's reply can be checked on its own.
class CommandResponder
{
public:
    struct Response {
        QList<QByteArray> messages;
        bool notifyOnFinish = false; // the line asked for "fin" events on this connection
    };
    // Writes the report file for a serial number; gives its absolute path on the scanner.
    using ReportWriter = std::function<QString(const QString &serial)>;

    explicit CommandResponder(ScannerModel &model, ReportWriter reportWriter = {});

    Response respond(const QString &line);

    // Messages the scanner sends unasked.
    static QByteArray eventMessage(const QString &child, const QString &word);
    static QByteArray messageBoxMessage(const ScannerModel::MessageBox &box);
    // The second message of a coalesced reply, as SimFaults::isJoinable describes it; a message box
    // is opened on the model, a reply acts on it as its line would.
    QByteArray joinedMessage(const QString &joinWith);

private:
    QByteArray userstatus(const CommandLine &line);
    QByteArray usersettings(const CommandLine &line);
    QByteArray config(const CommandLine &line);
    QByteArray scan(const CommandLine &line);
    QByteArray qvs(const CommandLine &line);
    QByteArray simple(const QString &cmd, const std::function<void(class XmlMessage &)> &body);
    QByteArray refusal(const QString &cmd, const QString &err, const QString &msg);

    ScannerModel &_model;
    ReportWriter _reportWriter;
};
