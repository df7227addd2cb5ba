// The data manager's list of a folder of 10,000 scans against a plain Qt Quick ListView of the same
// 10,000 names, each in a fresh process on the same display: time from the listing's bytes to the first
// frame with rows, the longest frame while scrolling end to end, and the memory the open list takes.
// Goals: first rows within 1.5 x the reference, no frame over 16.7 ms, memory under 2 x the reference.
// Run it on a display (xvfb-run -a, QT_QPA_PLATFORM=xcb). No icon atlas is loaded here: the rows ask
// for their icon, which the provider cannot give, so both sides draw text rows.
#include "RunStats.h"
#include "config/DynamicConfig.h"
#include "kit/ItemTree.h"
#include "kit/List.h"
#include "kit/LookLoader.h"
#include "kit/ScrollContainer.h"
#include "network/FtpListingParser.h"
#include "screens/DataManagerEntries.h"
#include "screens/DataManagerScreen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSurfaceFormat>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace
{
constexpr int kEntries = 10000;
constexpr int kSamples = 3;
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
    for (double y = kStepPerFrame; y < last + kStepPerFrame; y += kStepPerFrame) {
        QElapsedTimer frame;
        frame.start();
        scrollTo(std::min(y, last));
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
    DynamicConfig::instance()->setValue(QStringLiteral("scale"), 0.5);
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
                component.setData("import QtQuick\n"
                                  "ListView { property var names; model: names; delegate: Text {"
                                  " width: ListView.view.width; height: 39; text: modelData } }",
                                  QUrl());
                view = qobject_cast<QQuickItem *>(component.beginCreate(LookLoader::engine()->rootContext()));
                view->setProperty("names", names);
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

bool sample(const char *mode, Run *run)
{
    QProcess process;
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
    QList<double> firstOurs, firstRef, frameOurs, frameRef, memOurs, memRef;
    for (int i = 0; i < kSamples; ++i) {
        Run ours, reference;
        if (!sample("--ours", &ours) || !sample("--reference", &reference)) {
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
    }
    const RunStats first = RunStats::of(firstOurs), firstReference = RunStats::of(firstRef);
    const RunStats frame = RunStats::of(frameOurs), frameReference = RunStats::of(frameRef);
    const RunStats memory = RunStats::of(memOurs), memoryReference = RunStats::of(memRef);
    std::printf("10,000 scans, %d runs each, min / median / max\n", kSamples);
    std::printf("first rows (ms):  list %s   reference %s   median ratio %.2f (goal <= 1.5)\n",
                qPrintable(first.text(1, "")), qPrintable(firstReference.text(1, "")),
                first.median / firstReference.median);
    std::printf("max frame (ms):   list %s   reference %s   (goal <= 16.7)\n", qPrintable(frame.text(1, "")),
                qPrintable(frameReference.text(1, "")));
    std::printf("memory (KiB):     list %s   reference %s   median ratio %.2f (goal < 2)\n",
                qPrintable(memory.text(0, "")), qPrintable(memoryReference.text(0, "")),
                memoryReference.median > 0 ? memory.median / memoryReference.median : 0.0);
    return 0;
}
