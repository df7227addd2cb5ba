// Rasterizing every atlas on a first start against loading them from the cache, at three layout factors.
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "loader/AtlasCache.h"
#include "loader/ImagePackageLoader.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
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

// Times one start in milliseconds, from creating the loader to its completion event. Whether that
// is a first or a cached start depends only on what the caller left in the cache.
double startOnce()
{
    Waiter waiter;
    // Registered before the loader exists, so that no completion event can be missed.
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::IMAGE_PACKAGE_LOAD_COMPLETE, &waiter,
                                                        &Waiter::done);
    QElapsedTimer clock;
    clock.start();
    auto loader = std::make_unique<ImagePackageLoader>();
    waiter.loop.exec();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    // The waiter lives on the stack, so its listener must go before the function returns. The
    // loader is destroyed at the return as well, after the time was taken.
    GlobalEventDispatcher::instance()->removeAllListeners(&waiter);
    return ms;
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

    constexpr int kRuns = 5;
    std::printf("%-6s %-12s %14s %14s %8s\n", "scale", "stage", "first start", "cached start", "ratio");
    double cachedAtOne = 0;
    for (const double scale : {0.5, 1.0, 2.0}) {
        // Names the cache by group, version and scale, so remove() below has to be given the same
        // scale that the loader reads from the configuration.
        const AtlasCache cache(ImagePackageLoader::GROUP, ImagePackageLoader::VERSION, scale);
        double first = 0, cached = 0;
        for (int run = 0; run < kRuns; ++run) {
            DynamicConfig *config = DynamicConfig::instance();
            // The configuration is rebuilt for every run, with the stage scaled along: factor 0.5
            // gives 540 x 960.
            config->resetForTests();
            config->setValue(QStringLiteral("scale"), scale);
            config->setValue(QStringLiteral("StageWidth"), 1080 * scale);
            config->setValue(QStringLiteral("StageHeight"), 1920 * scale);
            // The order makes the pair: with the cache removed the first start has to rasterize,
            // and the second start finds what the first one left.
            cache.remove();
            first += startOnce();
            cached += startOnce();
        }
        // These are means over the five runs, not medians, so one slow run shows in the result.
        first /= kRuns;
        cached /= kRuns;
        // The exact comparison holds because the loop takes 1.0 straight from its list, without
        // arithmetic.
        if (scale == 1.0)
            cachedAtOne = cached;
        std::printf("%-6.1f %4dx%-7d %11.1f ms %11.1f ms %7.1fx\n", scale, int(1080 * scale),
                    int(1920 * scale), first, cached, first / cached);
    }
    std::printf("cached start at scale 1: %.1f ms (goal: under 50 ms) %s\n", cachedAtOne,
                cachedAtOne < 50 ? "met" : "NOT met");
    return 0;
}
