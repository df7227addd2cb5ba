/*
 * Turns one framed XML message into updated scanner records, an ordered list of effects and at
 * most one chosen event, all within a single handle() call. The steps of run() go from the command
 * in "ret" through the settled box and scan state in "event" to the status code and finally a new
 * message box. Effects of these steps add up, but a later choice of event replaces an earlier one,
 * so the order of the steps decides which event the caller gets. The scanner data and link state
 * belong to the caller and are changed in place: a drive, firmware version or tick count stored by
 * one message steers how a later one is handled.
 */
#include "network/ReplyParser.h"

#include "events/GlobalEvent.h"
#include "locale/LocaleText.h"
#include "network/ReplyDocument.h"
#include "network/ReplyLimits.h"
#include "network/ReplyRecords.h"

namespace
{
const QString kGetProgress = QStringLiteral("getProgress");
const QString kGetUserSettings = QStringLiteral("getUserSettings");
// A key, not the words shown: localeText() looks it up each time a box is built.
const QString kSendReport = QStringLiteral("LABEL_BTN_SEND_REPORT");

// Good for one message only: _outcome gathers what the steps ask for and is not reset between
// runs, so a second run() would hand out the first one's effects again.
class MessageHandler
{
public:
    MessageHandler(ScannerData &data, ReplyLinkState &state) : _data(data), _state(state) {}

    ReplyOutcome run(const ReplyElement &root)
    {
        // Set for any well-formed message, even one whose command and parts match nothing below.
        _outcome.parsed = true;
        const ReplyElement ret = root.firstChildElement(QStringLiteral("ret"));
        // A message without "ret" stores "" in all three, so the command, error and text of the
        // message before do not linger.
        _data.cmd = ret.attribute(QStringLiteral("cmd"));
        _data.error = ret.attribute(QStringLiteral("err"));
        _data.msg = ret.attribute(QStringLiteral("msg"));
        if (!ret.isNull())
            byCommand(ret);

        const ReplyElement event = root.firstChildElement(QStringLiteral("event"));
        settledBox(ReplyRecords::childText(event, QStringLiteral("error")));
        scanState(ReplyRecords::childText(event, QStringLiteral("scan")));
        // Done whatever the command was: a status of 1 ends the scan and replaces the event that
        // byCommand() chose.
        statusCode(ReplyRecords::childText(ret, QStringLiteral("status")));

        const ReplyElement box = root.firstChildElement(QStringLiteral("messagebox"));
        // Covers a missing box too, since a null element answers "" for its attribute.
        if (!box.attribute(QStringLiteral("typ")).isEmpty())
            messagebox(box);
        return _outcome;
    }

private:
    void effect(ReplyEffect::Kind kind, const QString &text = QString(), int number = 0)
    {
        ReplyEffect e{kind, text, number, {}, {}, {}, {}, {}};
        _outcome.effects.append(e);
    }
    void sendOrder(const QString &order) { effect(ReplyEffect::Kind::SendOrder, order); }
    void toast(const QString &text, int length)
    {
        effect(ReplyEffect::Kind::ShowToast, ReplyLimits::clipped(text, ReplyLimits::kMaxLongText, "a toast"),
               length);
    }
    void startTimer()
    {
        effect(ReplyEffect::Kind::StartProgressTimer);
        _state.progressRunning = true;
    }
    void stopTimer()
    {
        effect(ReplyEffect::Kind::StopProgressTimer);
        _state.progressRunning = false;
    }
    // stopTimer() alone keeps the tick count, which lets an "ignored" box or a resumed pause carry
    // on; zeroing it here means that a later "ignored" starts nothing.
    void stopAndResetTimer()
    {
        stopTimer();
        effect(ReplyEffect::Kind::ResetProgressCount);
        _state.progressCount = 0;
    }
    // Both halves matter: a timer just started with count 0 gives false, and so does one stopped
    // at count 3.
    bool timerHasTicked() const { return _state.progressRunning && _state.progressCount != 0; }
    void choose(const QString &event) { _outcome.event = event; }
    void choose(const QString &event, const QVariant &data)
    {
        _outcome.event = event;
        _outcome.eventData = data;
    }
    void showDialog(const QString &title, const QString &message, const QStringList &labels,
                    const QString &cancelLabel, const MessageboxRecord &box)
    {
        ReplyEffect e{ReplyEffect::Kind::ShowDialog, title, 0, {}, message, labels, cancelLabel, box};
        _outcome.effects.append(e);
    }
    // Travels as an effect beside the one chosen event, so a message can announce two things: a
    // changed mount count is raised this way while SCANNER_UPDATE_USERSTATUS is still chosen.
    void raiseNow(const QString &type, const QVariant &data)
    {
        ReplyEffect e{ReplyEffect::Kind::RaiseEvent, type, 0, data, {}, {}, {}, {}};
        _outcome.effects.append(e);
    }

    // Choosing the event and ordering the user settings stay with the callers, because a status
    // code of 1 ends the scan without sending that order.
    void scanEnded()
    {
        stopAndResetTimer();
        _data.event = QStringLiteral("fin");
    }

    // An unknown command falls through with no effect. Some known ones, such as version and
    // serialno, only store their record and choose no event.
    void byCommand(const ReplyElement &ret)
    {
        const QString &cmd = _data.cmd;
        if (cmd == QLatin1String("battery")) {
            _data.battery = ReplyRecords::battery(ret.firstChildElement(QStringLiteral("battery")));
            choose(GlobalEvent::SCANNER_UPDATE_BATTERY, QVariant::fromValue(_data.battery));
        } else if (cmd == QLatin1String("scan")) {
            if (_data.msg == QLatin1String("ok")) {
                sendOrder(kGetProgress);
                effect(ReplyEffect::Kind::ResetProgress);
                startTimer();
            }
        } else if (cmd == QLatin1String("userstatus")) {
            // currentDrive was stored by the last usersettings reply, so this result depends on
            // what arrived earlier.
            _data.userstatus = ReplyRecords::userstatus(ret, _data.currentDrive);
            const int count = ReplyRecords::mountedCount(_data.userstatus.mounted);
            // oldMounted begins at -1, so even a first count of 0 raises the change; a second 0
            // does not. Counts are compared, not the lists themselves.
            if (count != _state.oldMounted) {
                _state.oldMounted = count;
                QVariantMap change;
                change.insert(QStringLiteral("mounted"), QVariant::fromValue(_data.userstatus.mounted));
                raiseNow(GlobalEvent::SCANNER_MOUNTED_CHANGE, change);
            }
            choose(GlobalEvent::SCANNER_UPDATE_USERSTATUS, QVariant::fromValue(_data.userstatus));
        } else if (cmd == QLatin1String("info")) {
            _data.info = ReplyRecords::info(ret);
            choose(GlobalEvent::SCANNER_UPDATE_INFO);
        } else if (cmd == QLatin1String("version")) {
            _data.version = ReplyRecords::version(ret);
        } else if (cmd == QLatin1String("usersettings")) {
            _data.usersettings = ReplyRecords::usersettings(ret);
            _data.hasUsersettings = true;
            _data.currentDrive = _data.usersettings.drive;
            // An empty path leaves the former FTP parameters in place; "a/b" becomes "/a/b".
            if (!_data.usersettings.path.isEmpty())
                _data.ftpCommandParams = QLatin1Char('/') + _data.usersettings.path;
            choose(GlobalEvent::SCANNER_UPDATE_USERSETTINGS);
        } else if (cmd == QLatin1String("resolution")) {
            _data.resolution = ReplyRecords::resolution(ret);
            choose(GlobalEvent::SCANNER_UPDATE_RESOLUTION);
        } else if (cmd == QLatin1String("config")) {
            ReplyRecords::config(ret, _data.units, _data.temperature, _data.showAdd, _data.language);
        } else if (cmd == QLatin1String("serialno")) {
            _data.serialno = ReplyRecords::serialno(ret);
        } else if (cmd == QLatin1String("prg")) {
            progressReport(ret);
        } else if (cmd == QLatin1String("qvs")) {
            pointAndLabels(ret);
        } else if (cmd == QLatin1String("resolutions")) {
            _data.resolutions = ReplyRecords::resolutions(ret);
            choose(GlobalEvent::SCANNER_UPDATE_RESOLUTION);
        } else if (cmd == QLatin1String("scanmanagement")) {
            _data.scanmanagement = ReplyRecords::scanmanagement(ret);
            choose(GlobalEvent::SCANNER_UPDATE_RESOLUTION);
        } else if (cmd == QLatin1String("support")) {
            // Judges the version stored by an earlier version reply, not anything in this one; a
            // version text still empty passes.
            firmwareCheck();
            _data.support = ReplyRecords::support(ret);
        } else if (cmd == QLatin1String("level")) {
            toast(QStringLiteral("Libelle: ") + _data.msg, 6);
        } else if (cmd == QLatin1String("scanpause")) {
            pauseOrResume();
        } else if (cmd == QLatin1String("scanresult")) {
            _data.scanresult = ReplyRecords::scanresult(ret);
            choose(GlobalEvent::SCANNER_LAST_SCAN, QVariant::fromValue(_data.scanresult));
        } else if (cmd == QLatin1String("report")) {
            _data.report = ReplyRecords::report(ret);
            choose(GlobalEvent::BUG_REPORT, QVariant::fromValue(_data.report));
        } else if (cmd == QLatin1String("mount")) {
            _data.mounted = ReplyRecords::mount(ret);
        } else if (cmd == QLatin1String("check")) {
            // This is the decoded text: the opening bracket has to arrive escaped or in CDATA,
            // since a raw one would make the XML malformed and the whole message refused.
            if (ret.text() == QLatin1String("<Scan in progress>"))
                effect(ReplyEffect::Kind::EndSequence);
        } else if (cmd == QLatin1String("status")) {
            if (_data.error != QLatin1String("0") && _data.error != QLatin1String("840"))
                toast(_data.msg, 12);
            // statusCode() meets the same child later in run() and then stops and resets the timer
            // as well.
            if (ReplyRecords::childText(ret, QStringLiteral("status")) == QLatin1String("1")) {
                _data.event = QStringLiteral("fin");
                choose(GlobalEvent::SCANNER_UPDATE_SCAN_READY);
            }
        }
    }

    void progressReport(const ReplyElement &ret)
    {
        _data.prg = ReplyRecords::prg(ret);
        // Must come before the step is examined: for step -1 scanEnded() overwrites it with "fin".
        _data.event = QStringLiteral("PlayPause");
        if (_data.prg.step == QLatin1String("-1")) {
            scanEnded();
            sendOrder(kGetUserSettings);
            choose(GlobalEvent::SCANNER_UPDATE_SCAN_READY);
        } else {
            choose(GlobalEvent::SCANNER_UPDATE_SCAN);
        }
    }

    // With both a point and labels in one reply the label event wins, but either event carries the
    // whole record, so its listener still gets the point.
    void pointAndLabels(const ReplyElement &ret)
    {
        _data.qvs = ReplyRecords::qvs(ret, _data.error);
        const QVariant record = QVariant::fromValue(_data.qvs);
        if (_data.qvs.point)
            choose(GlobalEvent::SCANNER_UPDATE_POINT, record);
        if (!_data.qvs.labels.isEmpty())
            choose(GlobalEvent::SCANNER_UPDATE_LABEL, record);
    }

    // The scanner answers pause and resume with the same command, so the timer tells them apart.
    // Ticking at count 3 with error "0", it is stopped and the state becomes "Pause"; the next
    // scanpause finds it stopped, restarts it and orders the progress again.
    void pauseOrResume()
    {
        if (timerHasTicked()) {
            bool isNumber = false;
            const double code = _data.error.toDouble(&isNumber);
            if (_data.error.isEmpty() || (isNumber && code == 0)) {
                stopTimer();
                _data.event = QStringLiteral("Pause");
            } else {
                QVariantMap refused;
                refused.insert(QStringLiteral("msg"),
                               ReplyLimits::clipped(QStringLiteral("Pause: ") + _data.msg,
                                                    ReplyLimits::kMaxLongText, "a toast"));
                // The timer is left running here, so a refused pause does not interrupt the
                // progress reports.
                raiseNow(GlobalEvent::DIALOG_SHOW_TOAST, refused);
                _data.event = QStringLiteral("PlayPause");
            }
        } else {
            startTimer();
            sendOrder(kGetProgress);
            _data.event = QStringLiteral("PlayPause");
        }
        choose(GlobalEvent::SCANNER_UPDATE_SCAN);
    }

    void firmwareCheck()
    {
        if (!ReplyParser::firmwareRefused(_data.version.TKSServer))
            return;
        // Starts from the box last stored, if any, so fields not set below keep their values.
        MessageboxRecord box = _data.messagebox.value_or(MessageboxRecord{});
        const QString sendReport = localeText(kSendReport);
        box.buttons = QStringList{sendReport};
        box.dialogButtons = QStringList{sendReport};
        box.lastdialogButtons = QStringList();
        box.code = localeText(QStringLiteral("LABEL_BUG_ERROR"));
        box.typ = box.code;
        box.msg = localeText(QStringLiteral("LABEL_FIRMWARE_UPDATE"));
        box.active = true;
        _data.messagebox = box;
        _data.active = false;
        effect(ReplyEffect::Kind::HoldSequence);
        effect(ReplyEffect::Kind::StartCloseAllNotice);
        showDialog(box.typ, box.msg, box.buttons, QString(), box);
        // Stays last because effects are carried out in order: the sequence is held and the dialog
        // shown before the connection goes.
        effect(ReplyEffect::Kind::TearDown);
    }

    // Reacts to how an open box was answered; any other text, "" included, returns early and
    // leaves the state and the chosen event alone.
    void settledBox(const QString &how)
    {
        if (how == QLatin1String("aborted")) {
            effect(ReplyEffect::Kind::CloseDialog);
            stopAndResetTimer();
        } else if (how == QLatin1String("ignored")) {
            effect(ReplyEffect::Kind::CloseDialog);
            // A count above 0 means that progress was under way when messagebox() stopped the
            // timer. Stopped at 4, it starts again; with 0 there is nothing to resume.
            if (_state.progressCount != 0)
                startTimer();
        } else if (how == QLatin1String("retried") || how == QLatin1String("yes") ||
                   how == QLatin1String("no")) {
            effect(ReplyEffect::Kind::CloseDialog);
        } else {
            return;
        }
        _data.event = how;
        choose(GlobalEvent::SCANNER_UPDATE_SCAN);
    }

    void scanState(const QString &scan)
    {
        if (scan == QLatin1String("available")) {
            _data.event = scan;
            choose(GlobalEvent::SCANNER_UPDATE_SCAN);
        } else if (scan == QLatin1String("fin")) {
            scanEnded();
            sendOrder(kGetUserSettings);
            choose(GlobalEvent::SCANNER_UPDATE_SCAN_READY);
        }
    }

    // Codes are compared as text, and one not listed changes nothing.
    void statusCode(const QString &status)
    {
        if (status == QLatin1String("1")) {
            scanEnded();
            choose(GlobalEvent::SCANNER_UPDATE_SCAN_READY);
        } else if (status == QLatin1String("2") || status == QLatin1String("5") ||
                   status == QLatin1String("13") || status == QLatin1String("23")) {
            _data.event = QStringLiteral("Scan running");
            choose(GlobalEvent::SCANNER_UPDATE_SCAN_RUNNING);
        }
    }

    void messagebox(const ReplyElement &element)
    {
        MessageboxRecord box;
        // Only pauses: the count survives for settledBox() to decide whether to start again.
        if (timerHasTicked())
            stopTimer();
        QStringList words = element.attribute(QStringLiteral("act")).split(QLatin1Char(','));
        if (words.size() > ReplyLimits::kMaxButtons) {
            qWarning("Command connection: a message box with %lld buttons, the first %lld are shown",
                     qlonglong(words.size()), qlonglong(ReplyLimits::kMaxButtons));
            // Of 8 words the first 6 stay, and the send-report button makes 7 in `buttons`.
            words.resize(ReplyLimits::kMaxButtons);
        }
        for (QString &word : words)
            word = ReplyLimits::clipped(word, ReplyLimits::kMaxShortText, "a button");
        const QString sendReport = localeText(kSendReport);
        // For words A and B, `buttons` holds A, B and send report, while the two dialog lists
        // split them into A, B and send report alone.
        box.buttons = words + QStringList{sendReport};
        box.dialogButtons = words;
        box.lastdialogButtons = QStringList{sendReport};
        box.code = element.attribute(QStringLiteral("err"));
        box.code = ReplyLimits::clipped(box.code, ReplyLimits::kMaxShortText, "an error code");
        // Type and code are cut separately before joining, so "Warning" with "12" gives "Warning
        // code: 12" and the longest title is 256 + 7 + 256 = 519 characters.
        box.typ = ReplyLimits::clipped(element.attribute(QStringLiteral("typ")), ReplyLimits::kMaxShortText,
                                       "a box's title") +
                  QStringLiteral(" code: ") + box.code;
        box.msg = ReplyLimits::clipped(element.text(), ReplyLimits::kMaxLongText, "a box's text");
        box.active = true;
        _data.messagebox = box;
        // The send-report text goes in as the cancel label, apart from the scanner's own words.
        showDialog(box.typ, box.msg, box.dialogButtons, sendReport, box);
    }

    ScannerData &_data;
    ReplyLinkState &_state;
    ReplyOutcome _outcome;
};
} // namespace

namespace ReplyParser
{
ReplyOutcome handle(const QString &message, ScannerData &data, ReplyLinkState &state)
{
    // One document per thread for every message: its tables keep their capacity, so a message costs
    // no fresh memory for them. Nothing is called back while a message is handled.
    thread_local ReplyDocument document;
    // A message that fails to parse leaves data and state untouched, and `parsed` stays false.
    if (!document.setContent(message))
        return ReplyOutcome{};
    // Elements point into the shared document, which the next message on this thread refills, so
    // none may be kept beyond this call.
    return MessageHandler(data, state).run(document.documentElement());
}

std::optional<double> firmwareNumber(const QString &tksServer)
{
    const QStringList parts = tksServer.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return std::nullopt;
    bool ok = false;
    const double number = (parts.at(0) + QLatin1Char('.') + parts.at(1)).toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

bool firmwareRefused(const QString &tksServer)
{
    const std::optional<double> firmware = firmwareNumber(tksServer);
    // The limit itself passes: "8.7.1" reads as the same double as the literal, "8.6.9" as 8.6 and
    // is refused.
    return firmware && *firmware < 8.7;
}
} // namespace ReplyParser
