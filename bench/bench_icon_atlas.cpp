// Rasterizing every atlas on a first start against loading them from the cache, at three layout factors,
// seven runs each: the first start in this process after the cache was removed, the cached start in a
// fresh process of its own (as the app starts), medians. Goal: the cached start at scale 1 under 50 ms.
#include "RunStats.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "loader/AtlasCache.h"
#include "loader/ImagePackageLoader.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace
{
// Lets a bus event end a local event loop.
struct Waiter {
    QEventLoop loop;
    void done(GlobalEvent &) { loop.quit(); }
};

double startOnce()
{
    Waiter waiter;
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::IMAGE_PACKAGE_LOAD_COMPLETE, &waiter,
                                                        &Waiter::done);
    QElapsedTimer clock;
    clock.start();
    auto loader = std::make_unique<ImagePackageLoader>();
    waiter.loop.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    GlobalEventDispatcher::instance()->removeAllListeners(&waiter);
    return ms;
}

void configure(double scale)
{
    DynamicConfig *config = DynamicConfig::instance();
    config->resetForTests();
    config->setValue(QStringLiteral("scale"), scale);
    config->setValue(QStringLiteral("StageWidth"), 1080 * scale);
    config->setValue(QStringLiteral("StageHeight"), 1920 * scale);
}

// A start from the cache in a fresh process; its milliseconds, -1 when it failed.
double cachedStartInFreshProcess(double scale)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--cached"), QString::number(scale)});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}
} // namespace

int main(int argc, char **argv)
{
    // The bench's cache lives and dies with the run.
    QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--cached") == 0) {
        configure(QString::fromLatin1(argv[2]).toDouble());
        std::printf("%.3f\n", startOnce());
        return 0;
    }

    constexpr int kRuns = 7;
    std::printf("%d runs each, min / median / max\n", kRuns);
    std::printf("%-6s %-12s %26s %26s %8s\n", "scale", "stage", "first start", "cached start (fresh)",
                "ratio");
    double cachedAtOne = 0;
    for (const double scale : {0.5, 1.0, 2.0}) {
        const AtlasCache cache(ImagePackageLoader::GROUP, ImagePackageLoader::VERSION, scale);
        QList<double> first, cached;
        for (int run = 0; run < kRuns; ++run) {
            configure(scale);
            cache.remove();
            first << startOnce();
            cached << cachedStartInFreshProcess(scale);
            if (cached.last() < 0) {
                std::fputs("bench_icon_atlas: a cached start failed\n", stderr);
                return 1;
            }
        }
        const RunStats f = RunStats::of(first), c = RunStats::of(cached);
        if (scale == 1.0)
            cachedAtOne = c.median;
        std::printf("%-6.1f %4dx%-7d %26s %26s %7.1fx\n", scale, int(1080 * scale), int(1920 * scale),
                    qPrintable(f.text(1, "ms")), qPrintable(c.text(1, "ms")), f.median / c.median);
    }
    std::printf("goal: cached start at scale 1 under 50 ms (median): %.1f ms -> %s\n", cachedAtOne,
                cachedAtOne < 50 ? "met" : "MISSED");
    return 0;
}
