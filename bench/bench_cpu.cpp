// CPU at rest on the home screen and during a simulated scan, from /proc, with the frames drawn per
// second (the swap hook counts them), for the real `qv` process connected to the simulator in its own
// process. A minimal Qt Quick window at rest is measured over the same windows of time as the
// reference, with the main thread's wake-ups of both. Each phase lasts QV_BENCH_CPU_SECONDS (default 35),
// cut into 7 windows for min/median/max. Run it on a display: xvfb-run -a (scripts/bench does); the scan
// is started by clicking play (xdotool), and measured only once the simulator reports it scanning.
#include "MeasuredProcess.h"
#include "RunStats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace
{
constexpr int kWindows = 7;
// At rest the app wakes for its status poll (every 10 s, with its reply) and little else.
constexpr double kRestWakeUpsGoal = 1;
constexpr int kPlayX = 270, kPlayY = 840; // the home screen's play button at scale 0.5
// A pixel of the control bar beside the play button, blue once the bar has come in.
const QString kControlBarProbe = QStringLiteral("200,840");
const QString kControlBarBlue = QStringLiteral("006AB3");

struct Phase {
    QList<double> appCpu, appFps, refCpu, refFps, appWakes, refWakes;
};

Phase measure(const MeasuredProcess &app, const MeasuredProcess &ref, double seconds)
{
    Phase phase;
    const double window = seconds / kWindows;
    for (int i = 0; i < kWindows; ++i) {
        const double appCpu = app.cpuSeconds(), refCpu = ref.cpuSeconds();
        const qsizetype appFrames = app.frames().size(), refFrames = ref.frames().size();
        const double appWakes = app.mainThreadWakeUps(), refWakes = ref.mainThreadWakeUps();
        const double from = MeasuredProcess::monotonicMs();
        QThread::msleep(ulong(window * 1000));
        const double elapsed = (MeasuredProcess::monotonicMs() - from) / 1000;
        phase.appCpu << 100 * (app.cpuSeconds() - appCpu) / elapsed;
        phase.refCpu << 100 * (ref.cpuSeconds() - refCpu) / elapsed;
        phase.appFps << double(app.frames().size() - appFrames) / elapsed;
        phase.refFps << double(ref.frames().size() - refFrames) / elapsed;
        phase.appWakes << (app.mainThreadWakeUps() - appWakes) / elapsed;
        phase.refWakes << (ref.mainThreadWakeUps() - refWakes) / elapsed;
    }
    return phase;
}

void print(const char *name, const Phase &phase)
{
    std::printf("%s\n", name);
    std::printf("  qv               CPU %s   frames/s %s   main-thread wake-ups/s %s\n",
                qPrintable(RunStats::of(phase.appCpu).text(2, "%")),
                qPrintable(RunStats::of(phase.appFps).text(1, "")),
                qPrintable(RunStats::of(phase.appWakes).text(1, "")));
    std::printf("  minimal window   CPU %s   frames/s %s   main-thread wake-ups/s %s\n",
                qPrintable(RunStats::of(phase.refCpu).text(2, "%")),
                qPrintable(RunStats::of(phase.refFps).text(1, "")),
                qPrintable(RunStats::of(phase.refWakes).text(1, "")));
}
// The simulator's scan state ("idle", "scanning", ...), asked on its control input; "" without an answer.
QString scanState(QProcess &simulator)
{
    simulator.readAll(); // what it said before
    simulator.write("state\n");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        while (simulator.canReadLine()) {
            const QByteArray line = simulator.readLine();
            if (line.startsWith("state "))
                return QString::fromLatin1(line.split(' ').value(1));
        }
        simulator.waitForReadyRead(500);
    }
    return {};
}

bool scanStarted(QProcess &simulator)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 20000) {
        if (scanState(simulator) == QLatin1String("scanning"))
            return true;
        QThread::msleep(200);
    }
    return false;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const double seconds = qEnvironmentVariableIsSet("QV_BENCH_CPU_SECONDS")
                               ? qMax(1, qEnvironmentVariableIntValue("QV_BENCH_CPU_SECONDS"))
                               : 35;
    QTemporaryDir home;

    QProcess simulator;
    simulator.setStandardErrorFile(QProcess::nullDevice());
    simulator.start(MeasuredProcess::binDir() + QStringLiteral("/qv-scanner-sim"),
                    {"--command-port", "0", "--ftp-port", "0", "--http-port", "0", "--scan-duration",
                     "3600000", "--root", home.filePath("drives")});
    const QRegularExpression ports(QStringLiteral("^command (\\d+) ftp (\\d+) http (\\d+)"));
    QRegularExpressionMatch match;
    while (!match.hasMatch() && simulator.waitForReadyRead(10000))
        match = ports.match(QString::fromLatin1(simulator.readLine()));
    if (!match.hasMatch()) {
        std::fputs("bench_cpu: the simulator gave no ports\n", stderr);
        return 1;
    }
    MeasuredProcess ref(MeasuredProcess::binDir() + QStringLiteral("/qv-bench-minimal-window"), {},
                        home.filePath("minimal"));
    MeasuredProcess app(MeasuredProcess::binDir() + QStringLiteral("/qv"),
                        {"--scanner-host", "127.0.0.1", "--command-port", match.captured(1), "--ftp-port",
                         match.captured(2), "--http-port", match.captured(3)},
                        home.filePath("app"), kControlBarProbe);
    // Connected (the control bar with the play button is in), then settled.
    if (!app.waitForFrame([](const auto &f) { return f.colours.value(0) == kControlBarBlue; }, 60000)) {
        std::fputs("bench_cpu: the app never showed its control bar (no connection?)\n", stderr);
        return 1;
    }
    QThread::msleep(5000);
    const Phase rest = measure(app, ref, seconds);

    if (QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(kPlayX),
                                                      QString::number(kPlayY), "click", "1"}) != 0) {
        std::fputs("bench_cpu: xdotool could not click play\n", stderr);
        return 1;
    }
    // The scan runs when the simulator says so: a frame after the click (the button's own pressed
    // look draws one) proves nothing.
    if (!scanStarted(simulator)) {
        std::fputs("bench_cpu: the click on play started no scan\n", stderr);
        return 1;
    }
    QThread::msleep(2000);
    const Phase scan = measure(app, ref, seconds);
    simulator.terminate();
    simulator.waitForFinished(5000);

    std::printf("CPU in %% of one core over %d windows of %.1f s (min / median / max)\n", kWindows,
                seconds / kWindows);
    print("at rest on the home screen", rest);
    print("during a scan (progress every second)", scan);
    const RunStats restCpu = RunStats::of(rest.appCpu), restFps = RunStats::of(rest.appFps);
    const RunStats scanCpu = RunStats::of(scan.appCpu), scanFps = RunStats::of(scan.appFps);
    std::printf("goal: at rest under 1 %% and no frames drawn: %.2f %%, %.1f frames/s -> %s\n",
                restCpu.median, restFps.median, restCpu.median < 1 && restFps.median == 0 ? "met" : "MISSED");
    const RunStats restWakes = RunStats::of(rest.appWakes);
    std::printf("goal: at rest at most %.0f main-thread wake-up a second (the status poll's): %.2f/s -> %s\n",
                kRestWakeUpsGoal, restWakes.median, restWakes.median <= kRestWakeUpsGoal ? "met" : "MISSED");
    std::printf("goal: during a scan under 15 %%: %.2f %% (%.1f frames/s) -> %s\n", scanCpu.median,
                scanFps.median, scanCpu.median < 15 ? "met" : "MISSED");
    return 0;
}
