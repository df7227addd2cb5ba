/*
 * Stores rules for misbehaviour until the servers ask for them. The take functions search their
 * list from the oldest rule, return the first match and use up one of its times: a positive count
 * is removed on reaching 0, a negative one stays until clear(). Rules with a count of 0 are not
 * stored. FTP path faults work differently: one code per path in a map, which asking does not use
 * up.
 */
#include "SimFaults.h"

SimFaults::SimFaults(QObject *parent) : QObject(parent) {}

void SimFaults::addReplyFault(const ReplyRule &rule)
{
    if (rule.times != 0)
        _replyRules.append(rule);
}

void SimFaults::fragmentReplies(int pieces, int delayMs, const QString &command, int times)
{
    // Clamped to at least one piece and no negative delay: (0, -5) is stored as 1 piece, 0 ms.
    addReplyFault({Reply::Fragment, command, times, qMax(1, pieces), qMax(0, delayMs)});
}

void SimFaults::coalesceReplies(const QString &command, int times, const QString &joinWith)
{
    ReplyRule rule{Reply::Coalesce, command, times};
    rule.joinWith = joinWith;
    addReplyFault(rule);
}

bool SimFaults::isJoinable(const QString &joinWith)
{
    const QStringList words = joinWith.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // value(0) gives an empty string for an empty list, where at(0) would be out of range; blank
    // text counts as a status reply.
    const QString kind = words.value(0);
    if (words.isEmpty() || (kind == QLatin1String("status") && words.size() == 1))
        return true;
    // Kind, type, buttons, error number and at least one word of text, as in "messagebox Error ok
    // 100 Jammed".
    if (kind == QLatin1String("messagebox"))
        return words.size() >= 5;
    if (kind == QLatin1String("error") || kind == QLatin1String("scan-event"))
        return words.size() == 2;
    return kind == QLatin1String("reply") && words.size() >= 2;
}

void SimFaults::truncateReplies(const QString &command, int times)
{
    addReplyFault({Reply::Truncate, command, times});
}

void SimFaults::malformReplies(const QString &command, int times)
{
    addReplyFault({Reply::Malformed, command, times});
}

void SimFaults::silenceReplies(const QString &command, int times)
{
    addReplyFault({Reply::Silence, command, times});
}

void SimFaults::dropOnCommand(const QString &command, int times)
{
    addReplyFault({Reply::Drop, command, times});
}

bool SimFaults::takeReplyFault(const QString &line, ReplyRule *rule)
{
    const QString text = line.simplified();
    for (int i = 0; i < _replyRules.size(); ++i) {
        ReplyRule &candidate = _replyRules[i];
        // The added space keeps matches to whole words: "config" matches "config unit" but not
        // "configure".
        if (!candidate.command.isEmpty() && text != candidate.command &&
            !text.startsWith(candidate.command + QLatin1Char(' ')))
            continue;
        *rule = candidate;
        // With times 2 the first match leaves 1 and the second removes the rule; -1 fails the
        // first test and is never counted down.
        if (candidate.times > 0 && --candidate.times == 0)
            _replyRules.removeAt(i);
        return true;
    }
    return false;
}

void SimFaults::failFtpPath(const QString &path, int code)
{
    _ftpPaths.insert(path, code);
}

void SimFaults::clearFtpPath(const QString &path)
{
    _ftpPaths.remove(path);
}

int SimFaults::ftpPathFault(const QString &cleanPath) const
{
    return _ftpPaths.value(cleanPath, 0);
}

void SimFaults::cutTransfers(qint64 bytes, const QString &path, int times)
{
    if (times != 0)
        _cuts.append({qMax<qint64>(0, bytes), path, times});
}

qint64 SimFaults::takeTransferCut(const QString &cleanPath)
{
    for (int i = 0; i < _cuts.size(); ++i) {
        CutRule &rule = _cuts[i];
        if (!rule.path.isEmpty() && rule.path != cleanPath)
            continue;
        // Copied out first, since `rule` refers into the list and dangles after removeAt().
        const qint64 bytes = rule.bytes;
        if (rule.times > 0 && --rule.times == 0)
            _cuts.removeAt(i);
        return bytes;
    }
    // 0 can't mean "none", as it is a valid cut before the first byte.
    return -1;
}

void SimFaults::failFtpStep(const QString &step, FtpStep fault, int times)
{
    if (times != 0)
        _steps.append({step.toUpper(), fault, times});
}

std::optional<SimFaults::FtpStep> SimFaults::takeFtpStepFault(const QString &step)
{
    for (int i = 0; i < _steps.size(); ++i) {
        StepRule &rule = _steps[i];
        // Both sides are in upper case, so "greeting" and "GREETING" name the same step.
        if (rule.step != step.toUpper())
            continue;
        const FtpStep fault = rule.fault;
        if (rule.times > 0 && --rule.times == 0)
            _steps.removeAt(i);
        return fault;
    }
    return std::nullopt;
}

void SimFaults::clear()
{
    _steps.clear();
    _replyRules.clear();
    _ftpPaths.clear();
    _cuts.clear();
}
