/*
 * Answers one command line of the scanner protocol with XML, reading and changing the state held
 * by the scanner model. respond() parses the line, picks a branch by its word and returns the
 * finished messages, with longer commands handed to their own methods. Nearly all replies are
 * built by simple(), which wraps a body in a ret element, or by refusal(), which carries just a
 * code and a text. joinedMessage() takes a short textual description instead and can feed a
 * command back into respond(). Nothing is sent from here: the caller gets bytes and a notify flag.
 */
#include "CommandResponder.h"

#include "XmlMessage.h"

#include <QtMath>

namespace
{
// The err value for what cannot be understood: an unreadable line, an unknown command word, an
// unknown config setting or an unknown qvs request.
const QString kUnknown = QStringLiteral("999");
// The err value for a known command that cannot be carried out, because of the model's state or a
// bad value.
const QString kRefused = QStringLiteral("1");
// The err value of a qvs request whose angles are valid but whose direction hits nothing. That
// reply still has an empty qvs element.
const QString kNoPoint = QStringLiteral("100");

QString number(double value, int decimals)
{
    // Rounding through text first turns a remainder such as -0.0004 into a plain zero at 3
    // decimals, and the second formatting then works on that zero.
    const QString text = QString::number(value, 'f', decimals);
    // "-0.000" reads oddly in a coordinate.
    return QString::number(text.toDouble(), 'f', decimals);
}

// Where a ray from the scanner meets the walls of a 10 x 8 x 3 m room, the scanner 1.5 m above
// the floor. Angles: the client's two-face azimuth and elevation; elevation 0 and 360 look down.
bool roomPoint(double azimuth, double elevation, double *x, double *y, double *z)
{
    // Folds the second face onto the first: elevation 270 at azimuth 10 becomes 90 degrees from
    // straight down at heading 190. With the limit below, elevations under 15 and over 345 give no
    // point.
    const double fromNadir = elevation <= 180 ? elevation : 360 - elevation;
    const double heading = elevation <= 180 ? azimuth : azimuth + 180;
    if (fromNadir < 15) // the tripod hides the floor below the scanner
        return false;
    const double t = qDegreesToRadians(fromNadir), h = qDegreesToRadians(heading);
    // A unit vector, so the reach found below is a distance in metres. At t = 0 it is (0, 0, -1),
    // straight down.
    const double d[3] = {qCos(h) * qSin(t), qSin(h) * qSin(t), -qCos(t)};
    // Wall positions relative to the scanner, which is the origin: -4 to 6 is the 10 m side, -3 to
    // 5 the 8 m side, and -1.5 to 1.5 the height.
    const double low[3] = {-4, -3, -1.5}, high[3] = {6, 5, 1.5};
    double reach = 1e9;
    // Each axis gives the distance to the wall the ray is heading for, and the nearest one wins.
    // Azimuth 0, elevation 45: the x wall is 6 / 0.707 = 8.49 away, the floor 1.5 / 0.707 = 2.12,
    // so the point is (1.5, 0, -1.5).
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of walls, and dividing by a component near zero would
        // give a meaningless distance. A unit vector has at least one larger component, so reach
        // is set by another axis.
        if (qAbs(d[i]) < 1e-9)
            continue;
        reach = qMin(reach, (d[i] > 0 ? high[i] : low[i]) / d[i]);
    }
    *x = reach * d[0];
    *y = reach * d[1];
    *z = reach * d[2];
    return true;
}

// Both outputs are written even when the result is false, so callers must check it before using
// them. An absent option reads as an empty string, which fails to convert and is rejected here.
bool readAngles(const CommandLine &line, double *azimuth, double *elevation)
{
    bool okA = false, okE = false;
    *azimuth = line.value(QStringLiteral("azi")).toDouble(&okA);
    *elevation = line.value(QStringLiteral("ele")).toDouble(&okE);
    // Both ends of the range are allowed; roomPoint() relies on elevation staying within 0 to 360
    // when it folds the faces.
    return okA && okE && *azimuth >= 0 && *azimuth <= 360 && *elevation >= 0 && *elevation <= 360;
}

// The point is marked valid unconditionally, so call this after roomPoint() has returned true.
void writePoint(XmlMessage &m, double x, double y, double z)
{
    m.xml().writeStartElement(QStringLiteral("point"));
    m.text(QStringLiteral("valid"), QStringLiteral("1"));
    m.text(QStringLiteral("x"), number(x, 3));
    m.text(QStringLiteral("y"), number(y, 3));
    m.text(QStringLiteral("z"), number(z, 3));
    m.xml().writeEndElement();
}

// Shared by the battery and userstatus replies, so a change to the element shows in both.
void writeBattery(XmlMessage &m, int percent)
{
    QXmlStreamWriter &w = m.xml();
    w.writeStartElement(QStringLiteral("battery"));
    w.writeAttribute(QStringLiteral("typ"), QStringLiteral("Li-Ion"));
    w.writeAttribute(QStringLiteral("id"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("connected"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("active"), QStringLiteral("1"));
    m.text(QStringLiteral("percent"), QString::number(percent));
    // The voltage is derived from the charge on a straight line: 14.00 at 0 percent, 15.25 at 50
    // and 16.50 at 100.
    m.text(QStringLiteral("voltage"), number(14.0 + percent * 0.025, 2));
    w.writeEndElement();
}
} // namespace

// The report writer may be empty; the report command then answers with an empty absolute path.
CommandResponder::CommandResponder(ScannerModel &model, ReportWriter reportWriter)
    : _model(model), _reportWriter(std::move(reportWriter))
{
}

// Whatever body writes lands inside the ret element, so it must close each element it opens. It
// runs before this method returns, which lets callers capture their locals by reference. An empty
// body leaves the ret without content.
QByteArray CommandResponder::simple(const QString &cmd, const std::function<void(XmlMessage &)> &body)
{
    XmlMessage m;
    m.beginRet(cmd);
    if (body)
        body(m);
    m.endRet();
    return m.finish();
}

// Despite its name this also builds plain acknowledgements: with err "0" and msg "ok" it is the
// success reply of commands that return no data.
QByteArray CommandResponder::refusal(const QString &cmd, const QString &err, const QString &msg)
{
    // The word is echoed; characters that XML cannot carry are left out.
    QString word;
    // Drops each character below 0x20, tabs and line breaks included, so a word with a control
    // character in its middle comes back as its remaining letters joined together.
    for (const QChar c : cmd) {
        if (c.unicode() >= 0x20)
            word += c;
    }
    XmlMessage m;
    m.ret(word, err, msg);
    return m.finish();
}

QByteArray CommandResponder::eventMessage(const QString &child, const QString &word)
{
    XmlMessage m;
    m.event(child, word);
    return m.finish();
}

// Formats the box and nothing more. Opening it in the model is up to the caller, as
// joinedMessage() does.
QByteArray CommandResponder::messageBoxMessage(const ScannerModel::MessageBox &box)
{
    XmlMessage m;
    m.messageBox(box.typ, box.buttons, box.err, box.text);
    return m.finish();
}

// The first word selects the kind of message and the rest are its arguments. A wrong number of
// words is not reported as an error but falls through to the fixed status reply at the end.
QByteArray CommandResponder::joinedMessage(const QString &joinWith)
{
    // Runs of blanks collapse to one here, so neither a box text nor a joined command keeps its
    // original spacing.
    const QStringList words = joinWith.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString kind = words.value(0);
    // Needs type, buttons, error code and at least one word of text. "messagebox a b 7 Disk full"
    // gives type a, buttons b, error 7 and the text "Disk full".
    if (kind == QLatin1String("messagebox") && words.size() >= 5) {
        const ScannerModel::MessageBox box{words.at(1), words.at(2), words.at(3),
                                           words.mid(4).join(QLatin1Char(' '))};
        // The model has to know the box as well, otherwise userstatus would not show its error
        // code and a later answer would find nothing open.
        _model.openMessageBox(box);
        return messageBoxMessage(box);
    }
    if (kind == QLatin1String("error") && words.size() == 2)
        return eventMessage(QStringLiteral("error"), words.at(1));
    if (kind == QLatin1String("scan-event") && words.size() == 2)
        return eventMessage(QStringLiteral("scan"), words.at(1));
    // Runs the rest as a real command, with its effects on the model. Just the messages are taken
    // from the response; its notify flag is not passed on.
    if (kind == QLatin1String("reply") && words.size() >= 2)
        return respond(words.mid(1).join(QLatin1Char(' '))).messages.join();
    // A constant reply for an empty, unknown or malformed description. It does not ask the model,
    // so no status code is taken from it.
    return QByteArrayLiteral("<xml><ret cmd=\"status\" err=\"0\" msg=\"ok\"><status>0</status></ret></xml>");
}

// Each path appends exactly one entry to messages, though that entry may hold an event next to the
// ret, as for abort and answer. Commands match by exact word, and options that a branch does not
// look at are ignored.
CommandResponder::Response CommandResponder::respond(const QString &text)
{
    Response response;
    const CommandLine line = CommandLine::parse(text);
    // An unreadable line ends here, before the model is asked or changed.
    if (!line.error.isEmpty()) {
        response.messages.append(refusal(line.word, kUnknown, line.error));
        return response;
    }
    const QString &cmd = line.word;
    auto add = [&response](const QByteArray &bytes) { response.messages.append(bytes); };
    const ScannerModel::State state = _model.state();
    // A paused scan counts as scanning. The value is taken before the command acts, which suits
    // its users, check and prg, as neither changes the scan state.
    const bool scanning = state == ScannerModel::State::Scanning || state == ScannerModel::State::Paused;

    if (cmd == QLatin1String("serialno")) {
        add(simple(cmd, [this](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("serial"));
            m.text(QStringLiteral("device"), _model.serial());
            // Takes the part after the last dash: a serial "A-12-345" gives "V-345". A serial
            // without a dash is used whole.
            m.text(QStringLiteral("vetra"),
                   QStringLiteral("V-") + _model.serial().section(QLatin1Char('-'), -1));
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("info")) {
        add(simple(cmd, [this](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("info"));
            m.text(QStringLiteral("typ"), _model.typeText());
            m.text(QStringLiteral("internalname"), QStringLiteral("qs") + _model.modelNumber());
            m.text(QStringLiteral("maxrange"), QStringLiteral("350"));
            m.text(QStringLiteral("ench"), QStringLiteral("20480"));
            m.text(QStringLiteral("encl"), QStringLiteral("20480"));
            m.text(QStringLiteral("laser"), QStringLiteral("1550"));
            m.text(QStringLiteral("laserpower"), QStringLiteral("1"));
            m.text(QStringLiteral("spirit"), QStringLiteral("1"));
            m.text(QStringLiteral("gps"), QStringLiteral("0"));
            m.text(QStringLiteral("compensator"),
                   _model.hasCompensator() ? QStringLiteral("1") : QStringLiteral("0"));
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("config")) {
        add(config(line));
    } else if (cmd == QLatin1String("version")) {
        add(simple(cmd, [this](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("version"));
            m.text(QStringLiteral("ASUSB"), QStringLiteral("2.4.1"));
            m.text(QStringLiteral("TKSServer"), _model.firmware());
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("userstatus")) {
        add(userstatus(line));
    } else if (cmd == QLatin1String("battery")) {
        add(simple(cmd, [this](XmlMessage &m) { writeBattery(m, _model.batteryPercent()); }));
    } else if (cmd == QLatin1String("resolutions")) {
        add(simple(cmd, [this](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("resolutions"));
            for (const ScannerModel::Resolution &r : _model.resolutions()) {
                m.xml().writeStartElement(QStringLiteral("resolution"));
                m.xml().writeAttribute(QStringLiteral("id"), r.id);
                m.xml().writeAttribute(QStringLiteral("name"), r.name);
                m.xml().writeAttribute(QStringLiteral("quality"), r.quality);
                m.text(QStringLiteral("inc"), r.inc);
                m.text(QStringLiteral("rps"), r.rps);
                m.text(QStringLiteral("hz"), r.hz);
                m.text(QStringLiteral("time"), QString::number(r.timeSec));
                m.xml().writeEndElement();
            }
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("resolution")) {
        add(simple(cmd, [this](XmlMessage &m) {
            m.text(QStringLiteral("minvert"), QStringLiteral("-60"));
            m.text(QStringLiteral("encoder"), QStringLiteral("20480"));
            m.xml().writeStartElement(QStringLiteral("resolutions"));
            // The model may list one name several times, for instance with different qualities.
            // This reply gives each name once, in order of first appearance, while the resolutions
            // command lists every entry.
            QStringList names;
            for (const ScannerModel::Resolution &r : _model.resolutions()) {
                if (!names.contains(r.name))
                    names << r.name;
            }
            for (const QString &name : std::as_const(names))
                m.text(QStringLiteral("resolution"), name);
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("scanmanagement")) {
        add(simple(cmd, [this](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("external"));
            for (const ScannerModel::Drive &d : _model.drives()) {
                // Lists mounted external drives, so with none plugged in the external element
                // stays empty. The figures inside each disk are constants and do not depend on the
                // drive.
                if (d.id == QLatin1String("intern") || !d.mounted)
                    continue;
                m.xml().writeStartElement(QStringLiteral("disk"));
                m.xml().writeAttribute(QStringLiteral("id"), d.id);
                m.xml().writeAttribute(QStringLiteral("name"), d.mountpoint);
                m.xml().writeAttribute(QStringLiteral("quality"), QStringLiteral("n"));
                m.text(QStringLiteral("inc"), QStringLiteral("0.0879"));
                m.text(QStringLiteral("rps"), QStringLiteral("100"));
                m.text(QStringLiteral("hz"), QStringLiteral("508000"));
                m.text(QStringLiteral("time"), QStringLiteral("120"));
                m.xml().writeEndElement();
            }
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("support")) {
        add(simple(cmd, [this](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("support"));
            m.text(QStringLiteral("camera"), _model.cameras());
            m.text(QStringLiteral("tcamera"), _model.thermalCameras());
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("usersettings")) {
        add(usersettings(line));
    } else if (cmd == QLatin1String("mount")) {
        add(simple(cmd, [this](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("mount"));
            m.xml().writeAttribute(QStringLiteral("access"), QStringLiteral("1"));
            m.xml().writeStartElement(QStringLiteral("intern"));
            m.text(QStringLiteral("dev"), _model.drive(QStringLiteral("intern")).dev);
            m.text(QStringLiteral("mountpoint"), _model.drive(QStringLiteral("intern")).mountpoint);
            m.xml().writeEndElement();
            // Both USB slots are reported even when nothing is mounted, with the state in an
            // attribute. This differs from scanmanagement, which leaves unmounted drives out.
            for (const QString &id : {QStringLiteral("usb1"), QStringLiteral("usb2")}) {
                const ScannerModel::Drive d = _model.drive(id);
                m.xml().writeStartElement(id);
                m.xml().writeAttribute(QStringLiteral("mounted"),
                                       d.mounted ? QStringLiteral("1") : QStringLiteral("0"));
                m.text(QStringLiteral("dev"), d.dev);
                m.text(QStringLiteral("mountpoint"), d.mountpoint);
                m.xml().writeEndElement();
            }
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("check")) {
        add(simple(cmd, [scanning](XmlMessage &m) {
            // The angle brackets are part of the text. writeCharacters() escapes them, so they
            // reach the client as characters and not as an element.
            m.xml().writeCharacters(scanning ? QStringLiteral("<Scan in progress>")
                                             : QStringLiteral("<System ready>"));
        }));
    } else if (cmd == QLatin1String("status")) {
        // userstatus takes its scan state from the same model call, so a change to what
        // takeStatusCode() does affects both replies.
        add(simple(cmd,
                   [this](XmlMessage &m) { m.text(QStringLiteral("status"), _model.takeStatusCode()); }));
    } else if (cmd == QLatin1String("errors")) {
        // A fixed reply: the error list is empty whatever the model's state.
        add(simple(cmd, [](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("errors"));
            m.xml().writeAttribute(QStringLiteral("count"), QStringLiteral("0"));
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("prg")) {
        add(simple(cmd, [this, scanning](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("prg"));
            m.xml().writeAttribute(QStringLiteral("look"), QString::number(_model.progress()));
            // While a scan is paused, running and pause are both "1"; a client has to read the two
            // together.
            m.xml().writeAttribute(QStringLiteral("running"),
                                   scanning ? QStringLiteral("1") : QStringLiteral("0"));
            m.xml().writeAttribute(QStringLiteral("pause"), _model.state() == ScannerModel::State::Paused
                                                                ? QStringLiteral("1")
                                                                : QStringLiteral("0"));
            m.xml().writeAttribute(QStringLiteral("step"), QString::number(_model.step()));
            m.xml().writeAttribute(QStringLiteral("info"), _model.stepInfo());
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("scan")) {
        add(scan(line));
    } else if (cmd == QLatin1String("scanpause")) {
        // togglePause() does the work and its result picks the reply, so one command both pauses
        // and resumes.
        add(_model.togglePause() ? refusal(cmd, QStringLiteral("0"), QStringLiteral("ok"))
                                 : refusal(cmd, kRefused, QStringLiteral("No scan running")));
    } else if (cmd == QLatin1String("abort")) {
        // The scan is aborted before the reply is built. On success the ret and the "aborted"
        // event travel in one message, ret first.
        if (_model.abortScan()) {
            XmlMessage m;
            m.ret(cmd);
            m.event(QStringLiteral("error"), QStringLiteral("aborted"));
            add(m.finish());
        } else {
            add(refusal(cmd, kRefused, QStringLiteral("No scan running")));
        }
    } else if (cmd == QLatin1String("restart")) {
        // Refused in every state, without asking the model.
        add(refusal(cmd, kRefused, QStringLiteral("Nothing to restart")));
    } else if (cmd == QLatin1String("answer")) {
        // An answer without a value reaches the model as an empty string. An empty result means
        // that no box was open; otherwise the returned word goes out as an error event behind the
        // ret, in the same message.
        const QString word = _model.answerMessageBox(line.values.value(0));
        if (word.isEmpty()) {
            add(refusal(cmd, kRefused, QStringLiteral("No open message box")));
        } else {
            XmlMessage m;
            m.ret(cmd);
            m.event(QStringLiteral("error"), word);
            add(m.finish());
        }
    } else if (cmd == QLatin1String("notify")) {
        // The wish travels in the response alone and is not stored in the model, so acting on it
        // is the caller's part. Without the fin option the flag is false, yet the reply is still
        // ok.
        response.notifyOnFinish = line.has(QStringLiteral("fin"));
        add(refusal(cmd, QStringLiteral("0"), QStringLiteral("ok")));
    } else if (cmd == QLatin1String("clock")) {
        // A missing date or time is handed over as an empty string, and the model decides whether
        // that is acceptable. The reply reads the clock back after setting it, with dots in the
        // time as well: 14.07.09.
        if (_model.setClock(line.value(QStringLiteral("date")), line.value(QStringLiteral("time")))) {
            add(simple(cmd, [this](XmlMessage &m) {
                m.text(QStringLiteral("date"), _model.clock().toString(QStringLiteral("dd.MM.yyyy")));
                m.text(QStringLiteral("time"), _model.clock().toString(QStringLiteral("hh.mm.ss")));
            }));
        } else {
            add(refusal(cmd, kRefused, QStringLiteral("Invalid date or time")));
        }
    } else if (cmd == QLatin1String("qvs")) {
        add(qvs(line));
    } else if (cmd == QLatin1String("level")) {
        // The first option found wins, in the order connect, on, off. An empty msg afterwards
        // means none of them was given. The model is not involved.
        QString msg;
        if (line.has(QStringLiteral("connect")))
            msg = QStringLiteral("connected");
        else if (line.has(QStringLiteral("on")))
            msg = QStringLiteral("on");
        else if (line.has(QStringLiteral("off")))
            msg = QStringLiteral("off");
        add(msg.isEmpty() ? refusal(cmd, kRefused, QStringLiteral("Unknown option"))
                          : refusal(cmd, QStringLiteral("0"), msg));
    } else if (cmd == QLatin1String("profiler") || cmd == QLatin1String("watchdog")) {
        // Acknowledged without any effect on the model.
        add(refusal(cmd, QStringLiteral("0"), QStringLiteral("ok")));
    } else if (cmd == QLatin1String("report")) {
        const QString serial = _model.serial();
        // The writer is called once, before the reply is built, because its result is the absolute
        // path to report. The relative path is put together here from the serial alone, so it must
        // stay in step with where the writer puts the report.
        const QString absolute = _reportWriter ? _reportWriter(serial) : QString();
        add(simple(cmd, [&](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("report"));
            m.text(QStringLiteral("file:abs"), absolute);
            m.text(QStringLiteral("file:rel"),
                   QStringLiteral("report/") + serial + QStringLiteral(".report"));
            m.xml().writeEndElement();
        }));
    } else if (cmd == QLatin1String("scanresult")) {
        add(simple(cmd, [this](XmlMessage &m) {
            // One copy serves all the fields, so they describe the same scan.
            const ScannerModel::ScanResult last = _model.lastScan();
            m.xml().writeStartElement(QStringLiteral("scanresult"));
            m.text(QStringLiteral("errors"), QString::number(last.errors));
            m.text(QStringLiteral("warnings"), QString::number(last.warnings));
            m.text(QStringLiteral("drive"), last.drive);
            m.text(QStringLiteral("path"), last.path);
            m.xml().writeStartElement(QStringLiteral("scans"));
            m.text(QStringLiteral("scan"), last.scan);
            m.xml().writeEndElement();
            m.xml().writeEndElement();
        }));
    } else {
        add(refusal(cmd, kUnknown, QStringLiteral("Unknown command")));
    }
    return response;
}

// One value reads a setting, two values set it: "config unit" asks, "config unit x" tries to
// change it to x. Both forms end in the same reply with the current value.
QByteArray CommandResponder::config(const CommandLine &line)
{
    const QString cmd = line.word;
    const QString idx = line.values.value(0);
    const bool setting = line.values.size() > 1;
    const QString value = line.values.value(1);
    bool accepted = true;
    if (idx == QLatin1String("unit")) {
        // The setter runs just when a value was given, thanks to the short circuit; a plain read
        // is accepted at once.
        accepted = !setting || _model.setUnit(value);
    } else if (idx == QLatin1String("temperature")) {
        accepted = !setting || _model.setTemperatureUnit(value);
    } else if (idx == QLatin1String("language")) {
        accepted = !setting || _model.setLanguage(value);
    } else if (idx == QLatin1String("scan_show_add")) {
        // Read-only: giving a value is refused whatever it is.
        accepted = !setting;
    } else {
        // Also reached by a bare "config", whose idx is empty.
        return refusal(cmd, kUnknown, QStringLiteral("Unknown setting"));
    }
    if (!accepted)
        return refusal(cmd, kRefused, QStringLiteral("Invalid value"));
    // Read from the model after any change, so the client sees what is now stored and not an echo
    // of what it sent. The last branch can stand for scan_show_add because other names have
    // already returned.
    QString current;
    if (idx == QLatin1String("unit"))
        current = _model.unit();
    else if (idx == QLatin1String("temperature"))
        current = _model.temperatureUnit();
    else if (idx == QLatin1String("language"))
        current = _model.language();
    else
        current = _model.showAdd();
    XmlMessage m;
    m.beginRet(cmd);
    m.xml().writeStartElement(QStringLiteral("config"));
    m.xml().writeAttribute(QStringLiteral("idx"), idx);
    m.xml().writeCharacters(current);
    m.xml().writeEndElement();
    m.endRet();
    return m.finish();
}

// Gathers in one reply what a polling client needs: device status, progress, battery, drives and
// scan state. Two elements are called status; the one inside userstatus is the device's, the one
// directly under ret is the scan's.
QByteArray CommandResponder::userstatus(const CommandLine &line)
{
    XmlMessage m;
    m.beginRet(line.word);
    QXmlStreamWriter &w = m.xml();
    w.writeStartElement(QStringLiteral("userstatus"));
    // The device status: "1" while the scanner is fine, the open box's error code otherwise.
    m.text(QStringLiteral("status"), _model.hasMessageBox() ? _model.messageBox().err : QStringLiteral("1"));
    w.writeStartElement(QStringLiteral("scan"));
    m.text(QStringLiteral("percent"), QString::number(_model.progress()));
    w.writeEndElement();
    writeBattery(m, _model.batteryPercent());
    // Lists every drive the model has, mounted or not, the internal one too.
    for (const ScannerModel::Drive &d : _model.drives()) {
        w.writeStartElement(QStringLiteral("disk"));
        w.writeAttribute(QStringLiteral("id"), d.id);
        m.text(QStringLiteral("mounted"), d.mounted ? QStringLiteral("1") : QStringLiteral("0"));
        m.text(QStringLiteral("free"), number(d.freePercent, 1));
        w.writeEndElement();
    }
    // Must close before the next status is written, or the scan state would end up nested beside
    // the device status of the same name.
    w.writeEndElement();
    // The scan state rides along so that a scan started at the scanner itself is noticed.
    m.text(QStringLiteral("status"), _model.takeStatusCode());
    m.endRet();
    return m.finish();
}

QByteArray CommandResponder::usersettings(const CommandLine &line)
{
    XmlMessage m;
    m.beginRet(line.word);
    m.xml().writeStartElement(QStringLiteral("usersettings"));
    const QMap<QString, QString> settings = _model.userSettings();
    // The static name list fixes which settings appear and in what order. A name with no stored
    // value is written with an empty string.
    for (const QString &name : ScannerModel::userSettingNames())
        m.text(name, settings.value(name));
    m.xml().writeEndElement();
    m.endRet();
    return m.finish();
}

QByteArray CommandResponder::scan(const CommandLine &line)
{
    // An empty string means the scan has started; anything else is the reason, passed on as the
    // reply's message. The options go to the model unchecked by this class.
    const QString refused = _model.startScan(line.options);
    if (!refused.isEmpty())
        return refusal(line.word, kRefused, refused);
    return refusal(line.word, QStringLiteral("0"), QStringLiteral("ok"));
}

// Handles four requests, tested in the order labels, dellabel, addlabel, point, so the first one
// present decides. The path and file options name the scan whose labels are meant. Angles are
// required for the last two alone.
QByteArray CommandResponder::qvs(const CommandLine &line)
{
    const QString cmd = line.word;
    const QString path = line.value(QStringLiteral("path"));
    const QString file = line.value(QStringLiteral("file"));
    double azimuth = 0, elevation = 0;

    if (line.has(QStringLiteral("labels"))) {
        return simple(cmd, [&](XmlMessage &m) {
            m.xml().writeStartElement(QStringLiteral("qvs"));
            m.xml().writeStartElement(QStringLiteral("labels"));
            for (const ScannerModel::Label &label : _model.labels(path, file)) {
                m.xml().writeStartElement(QStringLiteral("label"));
                m.xml().writeAttribute(QStringLiteral("azimuth"), label.azimuth);
                m.xml().writeAttribute(QStringLiteral("elevation"), label.elevation);
                m.xml().writeAttribute(QStringLiteral("col"), QString::number(label.col));
                m.xml().writeAttribute(QStringLiteral("row"), QString::number(label.row));
                m.xml().writeAttribute(QStringLiteral("line"), QString::number(label.line));
                m.xml().writeAttribute(QStringLiteral("pixel"), QString::number(label.pixel));
                m.xml().writeCharacters(label.name);
                m.xml().writeEndElement();
            }
            m.xml().writeEndElement();
            m.xml().writeEndElement();
        });
    }
    if (line.has(QStringLiteral("dellabel"))) {
        bool ok = false;
        const int index = line.value(QStringLiteral("idx")).toInt(&ok);
        // A missing or non-numeric idx stops before the model is called, and gets the same answer
        // as an index the model rejects.
        if (!ok || !_model.deleteLabel(path, file, index))
            return refusal(cmd, kRefused, QStringLiteral("No such label"));
        return simple(cmd, [](XmlMessage &m) { m.xml().writeEmptyElement(QStringLiteral("qvs")); });
    }
    // addlabel and point share the checks and the reply from here on; adding just stores a label
    // on the way. When both options are given, the label is added.
    const bool adding = line.has(QStringLiteral("addlabel"));
    if (!adding && !line.has(QStringLiteral("point")))
        return refusal(cmd, kUnknown, QStringLiteral("Unknown request"));
    // Tested before the label name, so a request with both wrong is told about the angle.
    if (!readAngles(line, &azimuth, &elevation))
        return refusal(cmd, kRefused, QStringLiteral("Invalid angle"));
    // Covers an addlabel option given without a value, which reads as an empty string too.
    if (adding && line.value(QStringLiteral("addlabel")).isEmpty())
        return refusal(cmd, kRefused, QStringLiteral("Empty label name"));
    double x = 0, y = 0, z = 0;
    // Returning here keeps a label from being stored where there is no point: addlabel at
    // elevation 10 is answered with err 100 and changes nothing.
    if (!roomPoint(azimuth, elevation, &x, &y, &z)) {
        XmlMessage m;
        m.beginRet(cmd, kNoPoint, QStringLiteral("No point"));
        m.xml().writeEmptyElement(QStringLiteral("qvs"));
        m.endRet();
        return m.finish();
    }
    if (adding) {
        // Each angle goes in twice, as a number and as the text the client sent.
        _model.addLabel(path, file, line.value(QStringLiteral("addlabel")), azimuth, elevation,
                        line.value(QStringLiteral("azi")), line.value(QStringLiteral("ele")));
    }
    // Adding a label also answers with its coordinates, so the client needs no second request for
    // the point.
    return simple(cmd, [&](XmlMessage &m) {
        m.xml().writeStartElement(QStringLiteral("qvs"));
        writePoint(m, x, y, z);
        m.xml().writeEndElement();
    });
}
