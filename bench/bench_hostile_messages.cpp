// Single messages of a hostile scanner through the real path (the simulator's socket, the link, the
// dialog layer, the home screen and the bubble view of the app in this process), each against a
// message of the same kind that a real scanner sends: the peak memory it adds to the idle app and the
// CPU time of the GUI thread from its write until its frame is on screen. Goals: no message adds more
// than 64 MiB, none costs the GUI thread more than 100 ms; 29,000 distinct element names in one
// message cost under 50 ms. Min/median/max over the runs.
// Run it on a display (xvfb-run -a, QT_QPA_PLATFORM=xcb).
#include "EventWait.h"
#include "PanoramaPicture.h"
#include "ProcessMemory.h"
#include "RunStats.h"
#include "ScannerSimulator.h"
#include "WindowFrames.h"
#include "app/main.h"
#include "bubble/BubbleController.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/KitTime.h"
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopNativeDialogs.h"
#include "platform/desktop/DesktopPlatform.h"
#include "viewcontroller/MainView.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <ctime>
#include <functional>

namespace
{
constexpr int kRuns = 5;
constexpr double kMaxAddedMiB = 64;
constexpr double kMaxGuiMs = 100;
constexpr double kMaxNamesMs = 50;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double kibToMib(qint64 kib)
{
    return double(kib) / 1024;
}

QByteArray messageBox(const QByteArray &buttons, const QByteArray &text)
{
    return "<xml><messagebox typ=\"Error\" act=\"" + buttons + "\" err=\"317\">" + text +
           "</messagebox></xml>";
}

QByteArray buttons(int count)
{
    QByteArray words = "retry,ignore,abort";
    for (int i = 3; i < count; ++i)
        words += ",b" + QByteArray::number(i);
    return words;
}

QByteArray labels(int count)
{
    QByteArray out = "<xml><ret cmd=\"qvs\" err=\"0\" msg=\"ok\"><qvs><labels>";
    for (int i = 0; i < count; ++i)
        out += "<label azimuth=\"" + QByteArray::number(i % 360) + ".00\" elevation=\"" +
               QByteArray::number(45 + i % 90) + ".00\" col=\"1\" row=\"2\">Label " + QByteArray::number(i) +
               "</label>";
    return out + "</labels></qvs></ret></xml>";
}

QByteArray info(const QByteArray &name)
{
    return "<xml><ret cmd=\"info\" err=\"0\" msg=\"ok\"><info><typ>" + name +
           "</typ><compensator>1</compensator></info></ret></xml>";
}

QByteArray status(const QByteArray &text)
{
    return "<xml><ret cmd=\"status\" err=\"5\" msg=\"" + text + "\"><status>0</status></ret></xml>";
}

// An unasked reply whose elements all have names of their own (or one name for all).
QByteArray names(int count, bool distinct)
{
    QByteArray out = "<xml><ret cmd=\"unknown\" err=\"0\" msg=\"ok\">";
    for (int i = 0; i < count; ++i)
        out += "<n" + (distinct ? QByteArray::number(i, 36) : QByteArray("0")) + "/>";
    return out + "</ret></xml>";
}

struct Figures {
    QList<double> addedMiB, guiMs;
};

class Bench
{
public:
    Bench(qv::main &app, ScannerSimulator &sim) : _app(app), _sim(sim), _frames(app.window())
    {
        GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::SCANNER_UPDATE_BATTERY, &_marker,
                                                            "marker", [this](GlobalEvent &) { ++_markers; });
    }

    // One message written by the scanner, then a marker reply in a write of its own: once the marker is
    // handled so is the message, and the next frame shows what it changed.
    void measure(const QByteArray &message, Figures &figures)
    {
        settle();
        const qint64 idle = ProcessMemory::statusKiB("VmRSS:");
        ProcessMemory::resetPeak();
        const int markers = _markers;
        const double cpu0 = threadCpuMs();
        _sim.sendRaw(message);
        _sim.sendRaw("<xml><ret cmd=\"battery\" err=\"0\" msg=\"ok\"><battery/></ret></xml>");
        waitFor([&] { return _markers > markers; });
        QElapsedTimer clock;
        clock.start();
        _frames.untilNextFrame(clock);
        _frames.untilNextFrame(clock);
        figures.guiMs << threadCpuMs() - cpu0;
        figures.addedMiB << kibToMib(ProcessMemory::statusKiB("VmHWM:") - idle);
    }

    void dismissAlerts()
    {
        auto *dialogs = qobject_cast<DesktopNativeDialogs *>(NativeDialogs::instance());
        for (QQuickItem *item :
             dialogs && dialogs->layer() ? dialogs->layer()->childItems() : QList<QQuickItem *>())
            if (item->objectName() == QLatin1String("alert"))
                QMetaObject::invokeMethod(item, "dismiss");
        settle();
    }

    void showPanorama(const QString &file)
    {
        GlobalEventDispatcher::instance()->dispatchEvent(
            GlobalEvent::PANORAMA_SHOW, QVariantMap{{"source", QUrl::fromLocalFile(file).toString()}});
        waitFor([this] { return _app.bubble()->isPanoramaShown(); });
        settle();
    }

    qsizetype labelsDrawn() const { return _app.bubble()->labels().size(); }

    void hidePanorama()
    {
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::PANORAMA_HIDE);
        waitFor([this] { return !_app.bubble()->view3D()->isVisible(); });
        settle();
    }

    // Toasts fade and frames finish: what came before costs nothing in the next figure.
    void settle()
    {
        waitFor([] { return false; }, 1500);
    }

private:
    qv::main &_app;
    ScannerSimulator &_sim;
    QObject _marker;
    int _markers = 0;
    WindowFrames _frames;
};

bool report(const char *name, const Figures &hostile, const Figures &reference, double maxMs)
{
    const RunStats m = RunStats::of(hostile.addedMiB), g = RunStats::of(hostile.guiMs);
    const RunStats rm = RunStats::of(reference.addedMiB), rg = RunStats::of(reference.guiMs);
    const bool met = m.max <= kMaxAddedMiB && g.median <= maxMs;
    std::printf("%-34s %24s %24s | %22s %22s  %s\n", name, qPrintable(m.text(1, "MiB")),
                qPrintable(g.text(1, "ms")), qPrintable(rm.text(1, "MiB")), qPrintable(rg.text(1, "ms")),
                met ? "met" : "MISSED");
    return met;
}
} // namespace

int main(int argc, char **argv)
{
    // Settings, cache and documents of this run stay in a folder of its own.
    QTemporaryDir folder;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(folder.filePath(QString::fromLatin1(variable))));
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qv"));

    const QString picture = folder.filePath(QStringLiteral("preview.png"));
    if (!PanoramaPicture::draw(QSize(1200, 600), QStringLiteral("Bench")).save(picture, "PNG", 80)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(picture));
        return 1;
    }
    SimulatorOptions options;
    options.root = folder.filePath(QStringLiteral("drives"));
    ScannerSimulator sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "no simulator: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    AppSettings &settings = AppSettings::current();
    settings.scannerHost = QStringLiteral("127.0.0.1");
    settings.commandPort = sim.commandPort();
    settings.ftpPort = sim.ftpPort();
    settings.httpPort = sim.httpPort();
    settings.window = QSize(540, 960);
    installDesktopPlatform();
    KitTime::setFactor(1e-3);
    qv::main app;
    const ScannerData &data = DynamicConfig::instance()->scannerData();
    if (!waitFor([&] { return app.isSetUp() && data.active && data.orderSequence.isEmpty(); }, 60000)) {
        std::fprintf(stderr, "the app did not connect to the simulator\n");
        return 1;
    }
    Bench bench(app, sim);

    std::printf("one message each, %d runs: added peak memory over the idle app and GUI thread CPU "
                "(min / median / max); the same kind of message of a real scanner beside it\n",
                kRuns);
    std::printf("%-34s %24s %24s | %22s %22s\n", "message", "added peak", "GUI thread", "reference peak",
                "reference GUI");
    struct Case {
        const char *name;
        QByteArray hostile, reference;
        bool isBox;
    };
    const QList<Case> homeCases = {
        {"box with 20,000 buttons (60 KB)", messageBox(buttons(20000), "Mirror dusty"),
         messageBox(buttons(3), "Mirror dusty"), true},
        {"box text of 200 KB", messageBox(buttons(3), QByteArray(200 * 1024, 'x')),
         messageBox(buttons(3), "Mirror dusty"), true},
        {"scanner name of 250,000 chars", info(QByteArray(250000, 'N')), info("Scanner 7350"), false},
        {"status text of 200 KB (a toast)", status(QByteArray(200 * 1024, 's')), status("Mirror dusty"),
         false},
        {"29,000 distinct element names", names(29000, true), names(29000, false), false},
    };
    bool met = true;
    for (const Case &c : homeCases) {
        Figures hostile, reference;
        for (int run = 0; run < kRuns; ++run) {
            bench.measure(c.reference, reference);
            if (c.isBox)
                bench.dismissAlerts();
            bench.measure(c.hostile, hostile);
            if (c.isBox)
                bench.dismissAlerts();
        }
        const bool names = QByteArray(c.name).contains("names");
        met &= report(c.name, hostile, reference, names ? kMaxNamesMs : kMaxGuiMs);
    }

    // Labels are drawn by the bubble view while it shows a scan; each run shows it anew.
    Figures hostile, reference;
    const QByteArray manyLabels = labels(2900);
    qsizetype drawn = 0;
    for (int run = 0; run < kRuns; ++run) {
        for (const bool many : {false, true}) {
            bench.showPanorama(picture);
            bench.measure(many ? manyLabels : labels(3), many ? hostile : reference);
            if (many)
                drawn = bench.labelsDrawn();
            bench.hidePanorama();
        }
    }
    const QByteArray name =
        "labels reply of 2,900 labels (" + QByteArray::number(manyLabels.size() / 1000) + " KB)";
    met &= report(name.constData(), hostile, reference, kMaxGuiMs);
    std::printf("  labels drawn of the 2,900: %lld\n", qlonglong(drawn));
    std::printf("goals: at most %.0f MiB added and %.0f ms of GUI thread (names: %.0f ms) per message: %s\n",
                kMaxAddedMiB, kMaxGuiMs, kMaxNamesMs, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
