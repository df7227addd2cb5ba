// qv-scanner-sim: the simulated scanner on its own, for demos and for trying the app by hand.
#include "ControlChannel.h"
#include "ScannerSimulator.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace
{
// Carries a signal from its handler to the event loop; both ends stay -1 until main() has created
// the pipe.
int signalPipe[2] = {-1, -1};

// A handler may only call async-signal-safe functions. write() is one, QCoreApplication::quit() is
// not, so the handler sends a byte and the notifier in main() does the quitting.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// The flush matters when stdout is a pipe: a program waiting for the line with the ports would
// otherwise not see it until the buffer fills.
void say(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// `*port` is written on success alone. Empty text and negative numbers already fail in toUInt(),
// and the range check comes before the cast, which would turn 65536 into 0.
bool readPort(const QCommandLineParser &parser, const QString &name, quint16 *port)
{
    bool ok = false;
    const uint value = parser.value(name).toUInt(&ok);
    if (!ok || value > 65535)
        return false;
    *port = quint16(value);
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    // The pictures are drawn with fonts, which need a GUI application, but nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is constructed, so the environment variable has to
    // be set before this line.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qv-scanner-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A simulated laser scanner on 127.0.0.1: command server, FTP server and help pages.\n"
                       "The first line of output is \"command <port> ftp <port> http <port>\".\n"
                       "Control lines on stdin make it misbehave; type \"help\" for the list."));
    parser.addHelpOption();
    // Supplies the defaults shown in the help text, so that for these options the struct remains
    // the one place where they are set.
    const SimulatorOptions defaults;
    parser.addOptions({
        {QStringLiteral("command-port"), QStringLiteral("Command port (0: a free one)."), QStringLiteral("P"),
         QStringLiteral("6100")},
        {QStringLiteral("ftp-port"), QStringLiteral("FTP control port (0: a free one)."), QStringLiteral("F"),
         QStringLiteral("21")},
        {QStringLiteral("http-port"), QStringLiteral("Help-page port (0: a free one)."), QStringLiteral("H"),
         QStringLiteral("80")},
        {QStringLiteral("model"),
         QStringLiteral("Model number in the type text (7340 names its pictures apart)."),
         QStringLiteral("TEXT"), defaults.model},
        {QStringLiteral("preview-size"), QStringLiteral("Size of the preview pictures, up to 8192x4096."),
         QStringLiteral("WxH"), QStringLiteral("2048x1024")},
        {QStringLiteral("root"),
         QStringLiteral("Folder for the drives' files (default: a temporary folder)."),
         QStringLiteral("DIR")},
        {QStringLiteral("firmware"),
         QStringLiteral("Firmware version reported (below 8.7 the app refuses it)."),
         QStringLiteral("VERSION"), defaults.firmware},
        {QStringLiteral("serial"), QStringLiteral("Serial number."), QStringLiteral("TEXT"), defaults.serial},
        {QStringLiteral("scan-duration"),
         QStringLiteral("Length of a scan in ms (0: the resolution's time)."), QStringLiteral("MS"),
         QStringLiteral("0")},
        {QStringLiteral("many-scans"), QStringLiteral("Scans in the internal drive's folder \"Many\"."),
         QStringLiteral("N"), QString::number(defaults.manyScans)},
        {QStringLiteral("common-ftp-wording"),
         QStringLiteral("Word the FTP replies as widespread servers do (\"226 Directory send OK.\").")},
        {QStringLiteral("fault"),
         QStringLiteral("A control line to run at start, e.g. \"silence userstatus -1\"; "
                        "may be given more than once."),
         QStringLiteral("LINE")},
    });
    // Ends the program by itself for --help or an unknown option; the code below sees a command
    // line that could be parsed.
    parser.process(app);

    SimulatorOptions options;
    if (!readPort(parser, QStringLiteral("command-port"), &options.commandPort) ||
        !readPort(parser, QStringLiteral("ftp-port"), &options.ftpPort) ||
        !readPort(parser, QStringLiteral("http-port"), &options.httpPort)) {
        std::fputs("qv-scanner-sim: a port is a number from 0 to 65535\n", stderr);
        return 2;
    }
    // At most four digits a side keep toInt() from overflowing, but 9999x9999 still matches, so
    // the limits are checked separately below.
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("^(\\d{1,4})x(\\d{1,4})$"))
                                             .match(parser.value(QStringLiteral("preview-size")));
    if (!size.hasMatch() || size.captured(1).toInt() < 64 || size.captured(1).toInt() > 8192 ||
        size.captured(2).toInt() < 32 || size.captured(2).toInt() > 4096) {
        std::fputs("qv-scanner-sim: --preview-size is WxH, from 64x32 to 8192x4096\n", stderr);
        return 2;
    }
    options.previewSize = QSize(size.captured(1).toInt(), size.captured(2).toInt());
    options.model = parser.value(QStringLiteral("model"));
    options.root = parser.value(QStringLiteral("root"));
    options.firmware = parser.value(QStringLiteral("firmware"));
    options.serial = parser.value(QStringLiteral("serial"));
    // toInt() gives 0 for text that is no number, and 0 is a valid count here; the flag alone
    // tells the two apart.
    bool manyOk = false;
    options.manyScans = parser.value(QStringLiteral("many-scans")).toInt(&manyOk);
    if (!manyOk || options.manyScans < 0 || options.manyScans > 100000) {
        std::fputs("qv-scanner-sim: --many-scans is a number from 0 to 100000\n", stderr);
        return 2;
    }
    options.commonFtpWording = parser.isSet(QStringLiteral("common-ftp-wording"));
    bool durationOk = false;
    const int duration = parser.value(QStringLiteral("scan-duration")).toInt(&durationOk);
    if (!durationOk || duration < 0) {
        std::fputs("qv-scanner-sim: --scan-duration is a number of milliseconds\n", stderr);
        return 2;
    }

    // Declared after the application and before the control channel that uses it, so it is
    // destroyed after the channel and before the application.
    ScannerSimulator simulator(options);
    simulator.model()->setScanDurationMs(duration);
    // Exit code 1 means that the simulator could not start; wrong arguments give 2.
    if (!simulator.start()) {
        std::fprintf(stderr, "qv-scanner-sim: %s\n", qPrintable(simulator.errorString()));
        return 1;
    }
    // The ports are asked from the running simulator, not taken from the options, because an
    // option of 0 leaves the choice open until start(). This has to stay the first line printed,
    // as the help text promises.
    say(QStringLiteral("command %1 ftp %2 http %3")
            .arg(simulator.commandPort())
            .arg(simulator.ftpPort())
            .arg(simulator.httpPort()));
    say(QStringLiteral("drives in %1").arg(simulator.rootPath()));

    ControlChannel control(simulator);
    // Faults run in the order given and before the event loop starts. The answer is printed even
    // when it is an error, so the reason can be read before the program ends with 2.
    for (const QString &line : parser.values(QStringLiteral("fault"))) {
        const QString answer = control.execute(line);
        say(answer);
        if (answer.startsWith(QLatin1String("error")))
            return 2;
    }

    // A stop by signal still removes the temporary drives.
    if (::pipe(signalPipe) == 0) {
        // The byte is never read back: one is enough, since the program leaves its loop on it. The
        // handlers are installed after the pipe exists, so onSignal() has a valid descriptor; if
        // pipe() fails, the signals keep their default action.
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
        std::signal(SIGHUP, onSignal);
    }

    // Holds the bytes after the last complete line between two calls of the lambda. The lambda
    // captures it by reference, which works because it lives until app.exec() has returned.
    QByteArray input;
    auto *stdinNotifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(stdinNotifier, &QSocketNotifier::activated, &app, [&] {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) { // end of input: keep serving
            // A descriptor at its end stays readable, so an enabled notifier would fire again and
            // again and keep the processor busy.
            stdinNotifier->setEnabled(false);
            return;
        }
        input.append(chunk, n);
        qsizetype end;
        // One read can bring several lines or a part of one. With "help\nqu" the first line runs
        // now and "qu" waits for the next read; trimming also takes off a carriage return.
        while ((end = input.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(input.left(end)).trimmed();
            input.remove(0, end + 1);
            // Handled here because it ends the program itself; lines that follow it in the same
            // chunk are not run.
            if (line == QLatin1String("quit")) {
                app.quit();
                return;
            }
            const QString answer = control.execute(line);
            if (!answer.isEmpty())
                say(answer);
        }
        // Only an unfinished line is left at this point. Past 65536 bytes it is dropped, so input
        // without line ends cannot grow the buffer without limit.
        if (input.size() > 64 * 1024)
            input.clear();
    });
    return app.exec();
}
