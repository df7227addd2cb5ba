// 1000 connect/drop cycles of the app's network module against the simulator: each cycle plays the
// whole connect sequence (its FTP listing included), the simulator drops every connection, and a
// return from the background connects again. Prints the resident memory and the open file
// descriptors at 0, 100, 500 and 1000 cycles. Goal: growth under 2 MiB, no descriptor growth.
#include "ProcessMemory.h"
#include "ScannerSimulator.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "network/NetworkInformation.h"
#include "platform/AppSettings.h"
#include "platform/NetworkInterfaces.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace
{
// A running event loop, not processEvents(): only a loop deletes what deleteLater() handed it.
bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return condition();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SimulatorOptions options;
    options.messageGapMs = 0;
    ScannerSimulator sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "bench_connect_soak: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    AppSettings &settings = AppSettings::current();
    settings.scannerHost = QStringLiteral("127.0.0.1");
    settings.commandPort = sim.commandPort();
    settings.ftpPort = sim.ftpPort();

    auto *bus = GlobalEventDispatcher::instance();
    int listings = 0;
    QObject counter;
    bus->addEventListener(GlobalEvent::FTP_CHANGE_FOLDER, &counter, "listing",
                          [&](GlobalEvent &) { ++listings; });
    ScannerData &data = DynamicConfig::instance()->scannerData();
    NetworkInformation network(new NetworkInterfaces, 10);

    const int cycles = 1000;
    qint64 firstRss = 0;
    int firstFds = 0;
    for (int cycle = 0; cycle <= cycles; ++cycle) {
        const int before = listings;
        if (cycle > 0)
            bus->dispatchEvent(GlobalEvent::APP_BACKGROUND_FALSE);
        if (!waitFor([&] { return data.active && listings > before && data.orderSequence.isEmpty(); })) {
            std::fprintf(stderr, "bench_connect_soak: cycle %d did not connect\n", cycle);
            return 1;
        }
        if (cycle == 0 || cycle == 100 || cycle == 500 || cycle == cycles) {
            const qint64 rss = ProcessMemory::statusKiB("VmRSS:");
            const int fds = ProcessMemory::openFileDescriptors();
            if (cycle == 0) {
                firstRss = rss;
                firstFds = fds;
            }
            std::printf("after %4d cycles: RSS %7.1f MiB, open descriptors %d\n", cycle, rss / 1024.0, fds);
        }
        // The simulator keeps what it heard for tests; here that is not the app's memory.
        sim.record()->clear();
        sim.dropConnections();
        if (!waitFor([&] { return !data.active; })) {
            std::fprintf(stderr, "bench_connect_soak: cycle %d did not notice the drop\n", cycle);
            return 1;
        }
    }
    const double growthMiB = (ProcessMemory::statusKiB("VmRSS:") - firstRss) / 1024.0;
    const int fdGrowth = ProcessMemory::openFileDescriptors() - firstFds;
    std::printf("growth over %d cycles: %.2f MiB (goal under 2 MiB: %s), descriptors %+d (goal 0: %s)\n",
                cycles, growthMiB, growthMiB < 2 ? "met" : "missed", fdGrowth,
                fdGrowth <= 0 ? "met" : "missed");
    return 0;
}
