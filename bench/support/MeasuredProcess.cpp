/*
 * Runs a program with the swap hook preloaded and observes it from outside. The constructor sets
 * up the environment and starts it; the hook then appends a line per frame to a log in the home
 * folder, which frames() reads afresh at each call. CPU time, memory and context switches come
 * from the process's entries in /proc, and read as 0 when these can't be opened.
 */
#include "MeasuredProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <ctime>
#include <unistd.h>

MeasuredProcess::MeasuredProcess(const QString &program, const QStringList &arguments, const QString &home,
                                 const QString &probes, const QProcessEnvironment &extra)
    : _process(std::make_unique<QProcess>()), _log(home + QStringLiteral("/swap.log"))
{
    QDir().mkpath(home);
    // The hook appends, so a log left by an earlier start in the same home would pass off its
    // frames as this run's.
    QFile::remove(_log);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LD_PRELOAD"), binDir() + QStringLiteral("/qv-swap-hook.so"));
    env.insert(QStringLiteral("QV_SWAP_LOG"), _log);
    env.insert(QStringLiteral("QV_SWAP_PROBE"), probes);
    // Inserted last, so the caller's variables win over those set above.
    env.insert(extra);
    _process->setProcessEnvironment(env);
    _process->setStandardOutputFile(QProcess::nullDevice());
    _process->setStandardErrorFile(QProcess::nullDevice());
    // Taken before the launch, so frame times include the process's own start. It is the same
    // monotonic clock the hook writes, which is what lets the two be subtracted.
    _startMs = monotonicMs();
    _process->start(program, arguments);
    _process->waitForStarted();
}

MeasuredProcess::~MeasuredProcess()
{
    if (isRunning()) {
        // A polite request first, then a kill, with up to 3 s of waiting for each.
        _process->terminate();
        if (!_process->waitForFinished(3000)) {
            _process->kill();
            _process->waitForFinished(3000);
        }
    }
}

QList<MeasuredProcess::Frame> MeasuredProcess::frames() const
{
    QList<Frame> out;
    QFile file(_log);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Skips the empty piece after the last newline.
        if (fields.size() < 2)
            continue;
        // Nanoseconds to milliseconds, then relative to the start: 5,000,250,000,000 ns with a
        // start at 5,000,000 ms is frame time 250.
        Frame frame{double(fields[0].toLongLong()) / 1e6 - _startMs, {}};
        for (qsizetype i = 2; i < fields.size(); ++i)
            frame.colours << QString::fromLatin1(fields[i]);
        out << frame;
    }
    return out;
}

double MeasuredProcess::cpuSeconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid()));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The name in parentheses may hold blanks; the fields count from after it.
    const QByteArray text = stat.readAll();
    // Searching for the last parenthesis also copes with a name that contains one. Index 0 is then
    // the state, and 11 and 12 are user and system time in clock ticks: 150 and 50 at 100 ticks a
    // second make 2 s.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = double(sysconf(_SC_CLK_TCK));
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
}

double MeasuredProcess::rssMiB() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The kernel gives this value in kB, so 51200 becomes 50 MiB.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double MeasuredProcess::mainThreadWakeUps() const
{
    // The main thread's id equals the process id, so the one argument fills both places in the
    // path.
    QFile status(QStringLiteral("/proc/%1/task/%1/status").arg(pid()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    double switches = 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            switches += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    return switches;
}

QString MeasuredProcess::binDir()
{
    return QCoreApplication::applicationDirPath();
}

double MeasuredProcess::monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}
