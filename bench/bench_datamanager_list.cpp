// The data manager's list of a folder of 10,000 scans against a plain Qt Quick ListView of the same
// 10,000 names, each in a fresh process on the same display, in interleaved pairs: time from the
// listing's bytes to the first frame with rows, the longest frame while scrolling end to end, and the
// memory the open list takes. Both sides draw each row as the app's row look does: a white band with a
// hairline below and the atlas icon beside the name (the atlas is loaded before the clock starts); on a
// software GPU the band's fill is most of a frame. Goals, on the medians of the pairs: first rows within
// 1.5 x the reference, the longest frame no longer than the reference's, memory under 2 x the reference.
// Run it on a display (xvfb-run -a, QT_QPA_PLATFORM=xcb).
#include "Interleaved.h"
#include "RunStats.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Atlas.h"
#include "kit/ItemTree.h"
#include "kit/List.h"
#include "kit/LookLoader.h"
#include "kit/ScrollContainer.h"
#include "loader/ImagePackageLoader.h"
#include "network/FtpListingParser.h"
#include "screens/DataManagerEntries.h"
#include "screens/DataManagerScreen.h"
#include "viewcontroller/RegistryAtlas.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{
constexpr int kEntries = 10000;
constexpr int kPairs = 7;
constexpr double kRowHeight = 39;     // 78 x 0.5, a phone's rows
constexpr double kStepPerFrame = 120; // a fast flick: 7200 px/s at 60 frames a second
constexpr int kChildTimeoutMs = 120000;
const QSize kWindow(540, 960);

QByteArray listingBytes()
{
    QByteArray bytes;
    for (int i = 1; i <= kEntries; ++i)
        bytes += QStringLiteral("-rw-r--r-- 1 scans scans 5 Dec 27 21:00 Scan_%1.qvs\r\n")
                     .arg(i, 5, 10, QLatin1Char('0'))
                     .toUtf8();
    return bytes;
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Runs the loop until the window has drawn the next frame; gives the milliseconds that took.
double drawFrame(QQuickWindow *window)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::SingleShotConnection);
    window->update();
    loop.exec();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The icon atlas as the app has it when a folder is listed; it lives as long as the loader.
std::unique_ptr<ImagePackageLoader> loadAtlas()
{
    QEventLoop loop;
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::IMAGE_PACKAGE_LOAD_COMPLETE, &loop,
                                                        "atlas", [&loop](GlobalEvent &) { loop.quit(); });
    RegistryAtlas::install();
    auto loader = std::make_unique<ImagePackageLoader>();
    loop.exec();
    GlobalEventDispatcher::instance()->removeAllListeners(&loop);
    if (Atlas::textureSize(QStringLiteral("File_qvs_icon")).isEmpty())
        loader.reset();
    return loader;
}

struct Run {
    double firstMs = 0;
    double maxFrameMs = 0;
    long memoryKb = 0;
};

// `open` builds the list from the bytes; `scrollTo` moves it; `end` is its last scroll position.
Run measure(QQuickWindow *window, const std::function<void(const QByteArray &)> &open,
            const std::function<void(double)> &scrollTo, const std::function<double()> &end)
{
    const QByteArray bytes = listingBytes();
    drawFrame(window);
    const long before = residentKb();
    Run run;
    QElapsedTimer clock;
    clock.start();
    open(bytes);
    drawFrame(window);
    run.firstMs = double(clock.nsecsElapsed()) / 1e6;
    const double last = end();
    const int steps = int(std::ceil(last / kStepPerFrame));
    for (int step = 1; step <= steps; ++step) {
        QElapsedTimer frame;
        frame.start();
        scrollTo(std::min(step * kStepPerFrame, last));
        drawFrame(window);
        run.maxFrameMs = std::max(run.maxFrameMs, double(frame.nsecsElapsed()) / 1e6);
    }
    run.memoryKb = residentKb() - before;
    return run;
}

int child(int argc, char **argv, bool ours)
{
    qputenv("QSG_RENDER_LOOP", "basic");
    // Frames are not held back to the display's rate: each frame's time is the work it took.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    DynamicConfig *config = DynamicConfig::instance();
    config->setValue(QStringLiteral("scale"), 0.5);
    config->setValue(QStringLiteral("StageWidth"), kWindow.width());
    config->setValue(QStringLiteral("StageHeight"), kWindow.height());
    const auto atlas = loadAtlas();
    if (!atlas) {
        std::fputs("bench_datamanager_list: the icon atlas did not load\n", stderr);
        return 1;
    }
    const QString icon = Atlas::url(QStringLiteral("File_qvs_icon"));
    const QSizeF iconSize = Atlas::textureSize(QStringLiteral("File_qvs_icon"));
    QQuickWindow window;
    window.resize(kWindow);
    window.show();
    Run run;
    if (ours) {
        List *list = nullptr;
        run = measure(
            &window,
            [&](const QByteArray &bytes) {
                FtpListingParser parser;
                FtpFolderRecord folder;
                parser.feed(bytes, folder);
                parser.finish(folder);
                list = addChild(window.contentItem(), new List);
                DataManagerScreen::useRows(list, kRowHeight);
                list->setSize(QSizeF(kWindow));
                list->setEntries(DataManagerEntries::count(folder),
                                 [folder](int index) { return DataManagerEntries::rowAt(folder, index); });
            },
            [&](double y) { list->scroller()->setScrollY(y); },
            [&] { return list->scroller()->maxScrollY(); });
    } else {
        QQuickItem *view = nullptr;
        run = measure(
            &window,
            [&](const QByteArray &bytes) {
                QStringList names;
                for (const QByteArray &line : bytes.split('\n')) {
                    const qsizetype at = line.lastIndexOf(' ');
                    if (at > 0)
                        names << QString::fromUtf8(line.mid(at + 1).chopped(5)); // ".qvs\r"
                }
                QQmlComponent component(LookLoader::engine());
                component.setData(
                    "import QtQuick\n"
                    "ListView { property var names; property string icon; property size iconSize;"
                    " model: names; delegate: Rectangle { width: ListView.view.width; height: 39;"
                    " Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1;"
                    " color: \"#d5d8da\" }"
                    " Image { id: i; x: 10; anchors.verticalCenter: parent.verticalCenter;"
                    " width: iconSize.width; height: iconSize.height; source: icon }"
                    " Text { x: i.x + i.width + 10; anchors.verticalCenter: parent.verticalCenter;"
                    " text: modelData } } }",
                    QUrl());
                view = qobject_cast<QQuickItem *>(component.beginCreate(LookLoader::engine()->rootContext()));
                view->setProperty("names", names);
                view->setProperty("icon", icon);
                view->setProperty("iconSize", iconSize);
                component.completeCreate();
                view->setParentItem(window.contentItem());
                view->setSize(QSizeF(kWindow));
            },
            [&](double y) { view->setProperty("contentY", y); },
            [&] { return view->property("contentHeight").toDouble() - view->height(); });
    }
    std::printf("result %.3f %.3f %ld\n", run.firstMs, run.maxFrameMs, run.memoryKb);
    return 0;
}

bool sample(const char *mode, const QString &cacheHome, Run *run)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    if (!process.waitForFinished(kChildTimeoutMs))
        return false;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("result ")) {
            const QList<QByteArray> f = line.split(' ');
            *run = Run{f[1].toDouble(), f[2].toDouble(), f[3].toLong()};
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--ours") == 0)
        return child(argc, argv, true);
    if (argc > 1 && qstrcmp(argv[1], "--reference") == 0)
        return child(argc, argv, false);

    QCoreApplication app(argc, argv);
    // The atlas cache of the runs: filled by the first process, read by the others.
    QTemporaryDir cache;
    QList<double> firstOurs, firstRef, frameOurs, frameRef, memOurs, memRef, firstRatio, frameRatio, memRatio;
    for (int i = 0; i < kPairs; ++i) {
        Run ours, reference;
        const auto [oursRan, referenceRan] = interleavedPair(
            i, [&] { return sample("--ours", cache.path(), &ours); },
            [&] { return sample("--reference", cache.path(), &reference); });
        if (!oursRan || !referenceRan) {
            std::fputs("bench_datamanager_list: a run failed (is there a display? try xvfb-run -a with "
                       "QT_QPA_PLATFORM=xcb)\n",
                       stderr);
            return 1;
        }
        firstOurs << ours.firstMs;
        firstRef << reference.firstMs;
        frameOurs << ours.maxFrameMs;
        frameRef << reference.maxFrameMs;
        memOurs << double(ours.memoryKb);
        memRef << double(reference.memoryKb);
        firstRatio << ours.firstMs / reference.firstMs;
        frameRatio << ours.maxFrameMs / reference.maxFrameMs;
        memRatio << double(ours.memoryKb) / double(qMax(1L, reference.memoryKb));
    }
    const RunStats first = RunStats::of(firstRatio), frame = RunStats::of(frameRatio),
                   memory = RunStats::of(memRatio);
    std::printf("10,000 scans with icons, %d interleaved pairs, min / median / max\n", kPairs);
    std::printf("first rows (ms):  list %s   reference %s\n", qPrintable(RunStats::of(firstOurs).text(1, "")),
                qPrintable(RunStats::of(firstRef).text(1, "")));
    std::printf("max frame (ms):   list %s   reference %s\n", qPrintable(RunStats::of(frameOurs).text(1, "")),
                qPrintable(RunStats::of(frameRef).text(1, "")));
    std::printf("memory (KiB):     list %s   reference %s\n", qPrintable(RunStats::of(memOurs).text(0, "")),
                qPrintable(RunStats::of(memRef).text(0, "")));
    std::printf("goal: first rows <= 1.5 x the reference, paired: %s -> %s\n", qPrintable(first.text(2, "x")),
                first.median <= 1.5 ? "met" : "MISSED");
    std::printf("goal: longest frame <= the reference's, paired: %s -> %s\n", qPrintable(frame.text(2, "x")),
                frame.median <= 1 ? "met" : "MISSED");
    std::printf("goal: memory < 2 x the reference, paired: %s -> %s\n", qPrintable(memory.text(2, "x")),
                memory.median < 2 ? "met" : "MISSED");
    return first.median <= 1.5 && frame.median <= 1 && memory.median < 2 ? 0 : 1;
}
