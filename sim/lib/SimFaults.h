#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

// Misbehaviour on demand. Reply faults match the line they answer by its command word or by its
// start ("config unit"; "" matches every line) and last for `times` replies (-1: until cleared); the
// first matching rule wins.
class SimFaults : public QObject
{
    Q_OBJECT
public:
    enum class Reply {
        Fragment,  // the reply in `pieces` writes, `delayMs` apart
        Coalesce,  // the reply and a second message in one write
        Truncate,  // only the first half of the reply, no closing tag
        Malformed, // framed by <xml> and </xml> but not well-formed
        Silence,   // no answer at all
        Drop,      // the connection is closed instead of answering
    };
    Q_ENUM(Reply)

    struct ReplyRule {
        Reply fault = Reply::Silence;
        QString command; // command word, "" for any
        int times = 1;
        int pieces = 3;
        int delayMs = 20;
        // Coalesce: the second message, "" for a status reply (see isJoinable).
        QString joinWith = QString();
    };

    explicit SimFaults(QObject *parent = nullptr);

    void addReplyFault(const ReplyRule &rule);
    void fragmentReplies(int pieces, int delayMs, const QString &command = {}, int times = 1);
    void coalesceReplies(const QString &command = {}, int times = 1, const QString &joinWith = {});
    // What a coalesced reply can be joined with: "status", "messagebox TYP BUTTONS ERR TEXT...",
    // "error WORD", "scan-event WORD", or "reply LINE..." (the answer to that command line, acted on).
    static bool isJoinable(const QString &joinWith);
    void truncateReplies(const QString &command = {}, int times = 1);
    void malformReplies(const QString &command = {}, int times = 1);
    void silenceReplies(const QString &command = {}, int times = 1);
    void dropOnCommand(const QString &command = {}, int times = 1);
    // Takes the rule for a reply to `line`, using up one of its times; false when none applies.
    bool takeReplyFault(const QString &line, ReplyRule *rule);

    // FTP: a path (as the client names it, cleaned: "/Scans/a.qvs") answered with 450 or 550.
    void failFtpPath(const QString &path, int code);
    void clearFtpPath(const QString &path);
    int ftpPathFault(const QString &cleanPath) const; // 0 when none
    // FTP: the data connection of transfers is cut after `bytes` bytes ("" path: every transfer).
    void cutTransfers(qint64 bytes, const QString &path = {}, int times = 1);
    qint64 takeTransferCut(const QString &cleanPath); // -1 when none

    // FTP: a step of the dialogue ("greeting", "USER", "PASS", "PASV", "LIST", "RETR") misbehaves.
    enum class FtpStep {
        Silence,    // no reply
        Drop,       // the control connection is closed instead of the reply
        NoEnd,      // LIST, RETR: the data goes out, the closing reply never comes
        DropDuring, // LIST, RETR: the transfer starts, then the control connection is closed
    };
    Q_ENUM(FtpStep)
    void failFtpStep(const QString &step, FtpStep fault, int times = 1);
    std::optional<FtpStep> takeFtpStepFault(const QString &step);

    void clear();

private:
    QList<ReplyRule> _replyRules;
    QMap<QString, int> _ftpPaths;
    struct CutRule {
        qint64 bytes;
        QString path;
        int times;
    };
    QList<CutRule> _cuts;
    struct StepRule {
        QString step;
        FtpStep fault;
        int times;
    };
    QList<StepRule> _steps;
};
