#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

// A program started with the swap hook preloaded, in a home folder of its own (cache, settings and
// documents stay inside it), seen from outside: its frames, its CPU time and its memory.
class MeasuredProcess
{
public:
    struct Frame {
        double ms; // since the start
        QStringList colours;
    };

    // `probes`: pixels the hook reads in every frame ("x,y;x,y"), empty for none.
    MeasuredProcess(const QString &program, const QStringList &arguments, const QString &home,
                    const QString &probes = QString(), const QProcessEnvironment &extra = {});
    ~MeasuredProcess();

    bool isRunning() const { return _process->state() == QProcess::Running; }
    // The frames drawn so far, read from the hook's log.
    QList<Frame> frames() const;
    // The first frame at which `accept` holds, waiting up to `timeoutMs`; none after the time-out.
    template <class F> std::optional<Frame> waitForFrame(F &&accept, int timeoutMs) const;
    // User plus system time of the process and all its threads, in seconds.
    double cpuSeconds() const;
    double rssMiB() const;
    // How often the main thread has gone to sleep and woken again so far (its context switches).
    double mainThreadWakeUps() const;
    qint64 pid() const { return _process->processId(); }
    void write(const QByteArray &line) { _process->write(line); }

    static QString binDir();
    static double monotonicMs();

private:
    std::unique_ptr<QProcess> _process;
    QString _log;
    double _startMs = 0;
};

template <class F>
std::optional<MeasuredProcess::Frame> MeasuredProcess::waitForFrame(F &&accept, int timeoutMs) const
{
    const double until = monotonicMs() + timeoutMs;
    while (monotonicMs() < until && isRunning()) {
        for (const Frame &frame : frames())
            if (accept(frame))
                return frame;
        _process->waitForFinished(10);
    }
    return std::nullopt;
}
