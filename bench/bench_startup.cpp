// Start-up as the user sees it: the real `qv` process against a closed command port, from its start
// to its first frame and to the home screen drawn (a pixel of the home screen's white band), with a
// cold and a warm icon cache, paired run by run with a minimal QQmlApplicationEngine window showing
// one Rectangle; and the idle memory of both, 2 s after the home screen. Frames and pixels come from
// the swap hook, so the app runs unchanged. Run it on a display: xvfb-run -a (scripts/bench does).
#include "MeasuredProcess.h"
#include "RunStats.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace
{
constexpr int kTimeoutMs = 30000;
constexpr int kSettleMs = 2000;
// The home screen's white band below the logo: in the middle when it starts to slide in, at the left
// edge once it is in place.
const QString kProbes = QStringLiteral("270,240;5,240");
const QString kWhite = QStringLiteral("FFFFFF");

struct Start {
    double firstFrame = -1, homeDrawn = -1, homeInPlace = -1, rss = 0;
};

quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort(); // closed again when the server goes
}

Start startApp(const QString &home, quint16 port)
{
    MeasuredProcess app(MeasuredProcess::binDir() + QStringLiteral("/qv"),
                        {QStringLiteral("--scanner-host"), QStringLiteral("127.0.0.1"),
                         QStringLiteral("--command-port"), QString::number(port)},
                        home, kProbes);
    Start start;
    if (const auto first = app.waitForFrame([](const auto &) { return true; }, kTimeoutMs))
        start.firstFrame = first->ms;
    if (const auto drawn =
            app.waitForFrame([](const auto &f) { return f.colours.value(0) == kWhite; }, kTimeoutMs))
        start.homeDrawn = drawn->ms;
    if (const auto inPlace = app.waitForFrame(
            [](const auto &f) { return f.colours.value(0) == kWhite && f.colours.value(1) == kWhite; },
            kTimeoutMs))
        start.homeInPlace = inPlace->ms;
    QThread::msleep(kSettleMs);
    start.rss = app.rssMiB();
    return start;
}

Start startMinimal(const QString &home)
{
    MeasuredProcess window(MeasuredProcess::binDir() + QStringLiteral("/qv-bench-minimal-window"), {}, home);
    Start start;
    if (const auto first = window.waitForFrame([](const auto &) { return true; }, kTimeoutMs))
        start.firstFrame = first->ms;
    QThread::msleep(kSettleMs);
    start.rss = window.rssMiB();
    return start;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qMax(7, qEnvironmentVariableIntValue("QV_BENCH_RUNS"));
    const quint16 port = closedPort();
    QList<double> minFirst, minRss, coldFirst, coldHome, coldInPlace, warmFirst, warmHome, warmInPlace,
        warmRss;
    QList<double> homeBudgetUse, coldBudgetUse, rssRatio;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir minimalHome, appHome;
        const Start minimal = startMinimal(minimalHome.path());
        const Start cold = startApp(appHome.path(), port); // fills the icon cache in its home
        const Start warm = startApp(appHome.path(), port);
        if (minimal.firstFrame < 0 || cold.homeInPlace < 0 || warm.homeInPlace < 0) {
            std::fprintf(stderr,
                         "bench_startup: run %d saw no frame or no home screen (is there a display?)\n", run);
            return 1;
        }
        minFirst << minimal.firstFrame;
        minRss << minimal.rss;
        coldFirst << cold.firstFrame;
        coldHome << cold.homeDrawn;
        coldInPlace << cold.homeInPlace;
        warmFirst << warm.firstFrame;
        warmHome << warm.homeDrawn;
        warmInPlace << warm.homeInPlace;
        warmRss << warm.rss;
        // Paired: this run's home screen against this run's budget, 0.4 s + 1.3 x the minimal's first frame.
        homeBudgetUse << warm.homeDrawn / (400 + 1.3 * minimal.firstFrame);
        coldBudgetUse << cold.homeDrawn / (400 + 1.3 * minimal.firstFrame);
        rssRatio << warm.rss / minimal.rss;
    }
    std::printf("start-up, %d paired runs (min / median / max)\n", runs);
    std::printf("  minimal window  first frame     %s\n", qPrintable(RunStats::of(minFirst).text(0, "ms")));
    std::printf("  qv, cold cache  first frame     %s\n", qPrintable(RunStats::of(coldFirst).text(0, "ms")));
    std::printf("                  home drawn      %s\n", qPrintable(RunStats::of(coldHome).text(0, "ms")));
    std::printf("                  home in place   %s\n",
                qPrintable(RunStats::of(coldInPlace).text(0, "ms")));
    std::printf("  qv, warm cache  first frame     %s\n", qPrintable(RunStats::of(warmFirst).text(0, "ms")));
    std::printf("                  home drawn      %s\n", qPrintable(RunStats::of(warmHome).text(0, "ms")));
    std::printf("                  home in place   %s\n",
                qPrintable(RunStats::of(warmInPlace).text(0, "ms")));
    std::printf("  idle RSS        minimal window  %s\n", qPrintable(RunStats::of(minRss).text(1, "MiB")));
    std::printf("                  qv              %s\n", qPrintable(RunStats::of(warmRss).text(1, "MiB")));
    const RunStats budget = RunStats::of(homeBudgetUse), coldBudget = RunStats::of(coldBudgetUse),
                   rss = RunStats::of(rssRatio);
    std::printf(
        "goal: home drawn within 0.4 s + 1.3 x minimal first frame, warm cache: %s of the budget -> %s\n",
        qPrintable(budget.text(2, "")), budget.median <= 1 ? "met" : "MISSED");
    std::printf("goal: the same with a cold cache: %s of the budget -> %s\n",
                qPrintable(coldBudget.text(2, "")), coldBudget.median <= 1 ? "met" : "MISSED");
    std::printf("goal: idle RSS under 1.3 x the minimal window's: %s -> %s\n", qPrintable(rss.text(2, "x")),
                rss.median < 1.3 ? "met" : "MISSED");
    return 0;
}
