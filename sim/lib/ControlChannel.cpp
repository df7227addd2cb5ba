#include "ControlChannel.h"

#include "ScannerSimulator.h"

#include <QMetaEnum>
#include <QStringList>

namespace
{
// "[command] [times]": a command word, or the start of a line in quotes ("config unit"), "*" or
// nothing for every command; times 1 unless given (-1: until cleared).
bool readTarget(const QStringList &args, int from, QString *command, int *times)
{
    qsizetype next = from + 1;
    *command = args.value(from);
    if (command->startsWith(QLatin1Char('"'))) {
        while (!(command->size() > 1 && command->endsWith(QLatin1Char('"'))) && next < args.size())
            *command += QLatin1Char(' ') + args.at(next++);
        if (command->size() < 2 || !command->endsWith(QLatin1Char('"')))
            return false;
        *command = command->mid(1, command->size() - 2);
    }
    if (*command == QLatin1String("*"))
        command->clear();
    *times = 1;
    if (args.size() > next) {
        bool ok = false;
        *times = args.at(next).toInt(&ok);
        if (!ok || *times == 0 || *times < -1)
            return false;
    }
    return args.size() <= next + 1;
}

QString stateName(ScannerModel::State state)
{
    // The name comes from the enum's own meta-object, so renaming a State value also changes what
    // the control channel prints.
    return QString::fromLatin1(QMetaEnum::fromType<ScannerModel::State>().valueToKey(int(state))).toLower();
}
} // namespace

QString ControlChannel::help()
{
    return QStringLiteral(
        "commands (one per line):\n"
        "  state                                 scan state, progress, step, drives\n"
        "  messagebox TYP BUTTONS ERR TEXT...    raise a message box (BUTTONS: ok,retry,abort ...)\n"
        "  error WORD                            send <event><error>WORD</error></event>\n"
        "  scan-event WORD                       send <event><scan>WORD</scan></event>\n"
        "  scan-start                            a scan starts at the scanner's own keys\n"
        "  scan-end                              the scan ends now and \"fin\" is announced\n"
        "  scan-duration MS                      length of the next scans (0: the resolution's time)\n"
        "  fragment PIECES DELAY_MS [CMD] [N]    split replies into PIECES writes\n"
        "  coalesce [CMD] [N] [with MESSAGE]     a reply and a second message in one write; MESSAGE:\n"
        "                                        status (default), messagebox TYP BUTTONS ERR TEXT...,\n"
        "                                        error WORD, scan-event WORD, or reply LINE... (the\n"
        "                                        answer to that command line)\n"
        "  truncate [CMD] [N]                    only the first half of a reply\n"
        "  malformed [CMD] [N]                   a reply that does not parse\n"
        "  silence [CMD] [N]                     no reply\n"
        "  drop-on [CMD] [N]                     close the connection instead of replying\n"
        "  drop                                  close every command and FTP connection now\n"
        "  firmware VERSION                      the firmware the version reply reports\n"
        "  usb 1|2 on|off                        mount or unmount a USB drive\n"
        "  battery PERCENT                       the battery charge\n"
        "  resolutions full|gaps|short           the resolution list (gaps: some levels missing)\n"
        "  cameras [IDS]                         the cameras offered, comma-separated (none: no camera)\n"
        "  tcameras [IDS]                        the thermal-camera ranges offered, comma-separated\n"
        "  compensator on|off                    level with a compensator or a spirit level\n"
        "  show-add on|off                       whether the app shows the user values row\n"
        "  scan-options                          the options of the last scan line that started a scan\n"
        "  ftp-fail 450|550 PATH                 answer PATH with that code\n"
        "  ftp-ok PATH                           serve PATH again\n"
        "  ftp-cut BYTES [PATH] [N]              cut the data connection after BYTES\n"
        "  ftp-step FAULT STEP [N]               FTP step (greeting USER PASS PASV LIST RETR) fails:\n"
        "                                        silence, drop, no-end or drop-during (LIST, RETR)\n"
        "  record                                every line received so far\n"
        "  clear-faults                          forget every fault switch\n"
        "  quit                                  stop the simulator\n"
        "CMD is a command word such as userstatus, the start of a line in quotes such as \"config unit\",\n"
        "or * for every command; N is how many replies (default 1, -1 until cleared).");
}

QString ControlChannel::execute(const QString &line)
{
    const QStringList args = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (args.isEmpty())
        return QString();
    const QString &verb = args.first();
    SimFaults *faults = _sim.faults();
    ScannerModel *model = _sim.model();
    QString usage = QStringLiteral("error: usage: see help");
    QString command;
    int times = 1;

    if (verb == QLatin1String("help"))
        return help();
    if (verb == QLatin1String("state")) {
        QStringList drives;
        for (const ScannerModel::Drive &d : model->drives())
            drives << d.id + (d.mounted ? QStringLiteral("=mounted") : QStringLiteral("=unmounted"));
        return QStringLiteral("state %1 progress %2 step %3 %4")
            .arg(stateName(model->state()))
            .arg(model->progress())
            .arg(model->step())
            .arg(drives.join(QLatin1Char(' ')));
    }
    if (verb == QLatin1String("messagebox")) {
        if (args.size() < 5)
            return usage;
        ScannerModel::MessageBox box;
        box.typ = args.at(1);
        box.buttons = args.at(2);
        box.err = args.at(3);
        box.text = args.mid(4).join(QLatin1Char(' '));
        _sim.raiseMessageBox(box);
        return QStringLiteral("ok message box raised");
    }
    if ((verb == QLatin1String("error") || verb == QLatin1String("scan-event")) && args.size() == 2) {
        if (verb == QLatin1String("error"))
            _sim.sendErrorEvent(args.at(1));
        else
            _sim.sendScanEvent(args.at(1));
        return QStringLiteral("ok event sent");
    }
    if (verb == QLatin1String("scan-start") && args.size() == 1) {
        _sim.startScanFromScanner();
        return QStringLiteral("ok ") + stateName(model->state());
    }
    if (verb == QLatin1String("scan-end") && args.size() == 1) {
        _sim.endScanFromScanner();
        return QStringLiteral("ok ") + stateName(model->state());
    }
    if (verb == QLatin1String("scan-duration") && args.size() == 2) {
        bool ok = false;
        const int ms = args.at(1).toInt(&ok);
        if (!ok || ms < 0)
            return usage;
        model->setScanDurationMs(ms);
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("fragment") && args.size() >= 3) {
        bool okPieces = false, okDelay = false;
        const int pieces = args.at(1).toInt(&okPieces);
        const int delay = args.at(2).toInt(&okDelay);
        if (!okPieces || !okDelay || pieces < 1 || delay < 0 || !readTarget(args, 3, &command, &times))
            return usage;
        faults->fragmentReplies(pieces, delay, command, times);
        return QStringLiteral("ok");
    }
    const QMap<QString, SimFaults::Reply> replyFaults = {
        {QStringLiteral("coalesce"), SimFaults::Reply::Coalesce},
        {QStringLiteral("truncate"), SimFaults::Reply::Truncate},
        {QStringLiteral("malformed"), SimFaults::Reply::Malformed},
        {QStringLiteral("silence"), SimFaults::Reply::Silence},
        {QStringLiteral("drop-on"), SimFaults::Reply::Drop}};
    if (replyFaults.contains(verb)) {
        SimFaults::ReplyRule rule;
        rule.fault = replyFaults.value(verb);
        const qsizetype with = args.indexOf(QStringLiteral("with"));
        if (with >= 0) {
            rule.joinWith = args.mid(with + 1).join(QLatin1Char(' '));
            if (rule.fault != SimFaults::Reply::Coalesce || !SimFaults::isJoinable(rule.joinWith))
                return usage;
        }
        if (!readTarget(with >= 0 ? args.mid(0, with) : args, 1, &command, &times))
            return usage;
        rule.command = command;
        rule.times = times;
        faults->addReplyFault(rule);
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("drop") && args.size() == 1) {
        _sim.dropConnections();
        return QStringLiteral("ok connections closed");
    }
    if (verb == QLatin1String("firmware") && args.size() == 2) {
        model->setFirmware(args.at(1));
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("usb") && args.size() == 3 &&
        (args.at(1) == QLatin1String("1") || args.at(1) == QLatin1String("2")) &&
        (args.at(2) == QLatin1String("on") || args.at(2) == QLatin1String("off"))) {
        _sim.setDriveMounted(QStringLiteral("usb") + args.at(1), args.at(2) == QLatin1String("on"));
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("battery") && args.size() == 2) {
        bool ok = false;
        const int percent = args.at(1).toInt(&ok);
        if (!ok || percent < -1 || percent > 100)
            return usage;
        model->setBatteryPercent(percent);
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("resolutions") && args.size() == 2)
        return model->setResolutionSet(args.at(1)) ? QStringLiteral("ok") : usage;
    if (verb == QLatin1String("cameras") || verb == QLatin1String("tcameras")) {
        // Ids may hold blanks ("x-eye + glowfill"): the rest of the line as it stands.
        const QString ids = line.trimmed().section(QLatin1Char(' '), 1).trimmed();
        if (verb == QLatin1String("cameras"))
            model->setCameras(ids);
        else
            model->setThermalCameras(ids);
        return QStringLiteral("ok");
    }
    const bool onOff =
        args.size() == 2 && (args.at(1) == QLatin1String("on") || args.at(1) == QLatin1String("off"));
    if (verb == QLatin1String("compensator") && onOff) {
        model->setCompensator(args.at(1) == QLatin1String("on"));
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("show-add") && onOff) {
        model->setShowAdd(args.at(1) == QLatin1String("on"));
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("scan-options") && args.size() == 1) {
        const QMap<QString, QString> options = model->lastScanRequest();
        if (options.isEmpty())
            return QStringLiteral("(no scan started)");
        QStringList lines;
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            lines << it.key() + QLatin1Char('=') + it.value();
        return lines.join(QLatin1Char('\n'));
    }
    if (verb == QLatin1String("ftp-fail") && args.size() >= 3 &&
        (args.at(1) == QLatin1String("450") || args.at(1) == QLatin1String("550"))) {
        faults->failFtpPath(line.simplified().section(QLatin1Char(' '), 2), args.at(1).toInt());
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("ftp-ok") && args.size() >= 2) {
        faults->clearFtpPath(line.simplified().section(QLatin1Char(' '), 1));
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("ftp-cut") && args.size() >= 2) {
        bool ok = false;
        const qint64 bytes = args.at(1).toLongLong(&ok);
        if (!ok || bytes < 0 || !readTarget(args, 2, &command, &times))
            return usage;
        faults->cutTransfers(bytes, command, times);
        return QStringLiteral("ok");
    }
    const QMap<QString, SimFaults::FtpStep> stepFaults = {
        {QStringLiteral("silence"), SimFaults::FtpStep::Silence},
        {QStringLiteral("drop"), SimFaults::FtpStep::Drop},
        {QStringLiteral("no-end"), SimFaults::FtpStep::NoEnd},
        {QStringLiteral("drop-during"), SimFaults::FtpStep::DropDuring}};
    if (verb == QLatin1String("ftp-step") && (args.size() == 3 || args.size() == 4) &&
        stepFaults.contains(args.at(1))) {
        bool ok = true;
        times = args.size() == 4 ? args.at(3).toInt(&ok) : 1;
        if (!ok || times == 0 || times < -1)
            return usage;
        faults->failFtpStep(args.at(2), stepFaults.value(args.at(1)), times);
        return QStringLiteral("ok");
    }
    if (verb == QLatin1String("record") && args.size() == 1) {
        QStringList lines;
        for (const SimRecord::Entry &entry : _sim.record()->entries()) {
            const char *channel = entry.channel == SimRecord::Channel::Command ? "command"
                                  : entry.channel == SimRecord::Channel::Ftp   ? "ftp"
                                                                               : "http";
            lines << QStringLiteral("%1 %2#%3 %4")
                         .arg(entry.elapsedMs)
                         .arg(QLatin1String(channel))
                         .arg(entry.connection)
                         .arg(entry.text);
        }
        return lines.isEmpty() ? QStringLiteral("(nothing received)") : lines.join(QLatin1Char('\n'));
    }
    if (verb == QLatin1String("clear-faults") && args.size() == 1) {
        faults->clear();
        return QStringLiteral("ok");
    }
    return QStringLiteral("error: unknown or malformed control command (try help)");
}
