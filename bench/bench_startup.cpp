// Start-up: process start to the first frame of the home screen, with a warm icon cache, against a
// minimal Qt Quick window started the same way on the same machine. The app's 0.4 s wait before its
// first screen is left out (its clock runs nearly at once here), so the figure is the app's own work.
// Run it on a display (xvfb-run -a, QT_QPA_PLATFORM=xcb); each sample is a fresh process.
#include "app/main.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/KitTime.h"
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopPlatform.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtWebView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kSamples = 5;
constexpr int kChildTimeoutMs = 30000;
const char *const kReady = "first-frame";

void prepareLikeTheApp()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

void reportFirstFrameAndQuit(QQuickWindow *window)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            std::puts(kReady);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    window->update();
}

int runMinimal(int argc, char **argv)
{
    prepareLikeTheApp();
    QGuiApplication app(argc, argv);
    QQuickWindow window;
    window.setColor(QColor(0xDA, 0xE0, 0xE3));
    window.resize(540, 960);
    window.show();
    reportFirstFrameAndQuit(&window);
    return app.exec();
}

int runApp(int argc, char **argv)
{
    prepareLikeTheApp();
    QtWebView::initialize();
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qv"));
    // No scanner is looked for anywhere but on loopback, where this port has just been closed.
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        AppSettings::current().scannerHost = QStringLiteral("127.0.0.1");
        AppSettings::current().commandPort = closed.serverPort();
    }
    installDesktopPlatform();
    KitTime::setFactor(1e-6);
    qv::main entry;
    // No network module in this run: open its slot as the module's constructor would.
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::NETWORKDATA_COMPLETE);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        MainView *root = entry.rootView();
        if (root && root->isBuilt() && root->navigator()->activeScreenID() == QLatin1String("mainMenu")) {
            poll.stop();
            reportFirstFrameAndQuit(entry.window());
        }
    });
    poll.start(1);
    return app.exec();
}

// Milliseconds from starting the child to its report; negative when it failed.
double sample(const QString &mode, const QString &cacheHome)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    while (child.waitForReadyRead(kChildTimeoutMs)) {
        if (child.readAll().contains(kReady)) {
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            child.waitForFinished(kChildTimeoutMs);
            return ms;
        }
    }
    child.kill();
    child.waitForFinished();
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--minimal") == 0)
        return runMinimal(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--app") == 0)
        return runApp(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir cacheHome;
    // The first app start fills the icon cache; it is not counted.
    if (sample(QStringLiteral("--app"), cacheHome.path()) < 0) {
        std::fputs("bench_startup: the app gave no first frame (is there a display? try xvfb-run -a with "
                   "QT_QPA_PLATFORM=xcb)\n",
                   stderr);
        return 1;
    }
    std::vector<double> minimal, started;
    for (int i = 0; i < kSamples; ++i) {
        minimal.push_back(sample(QStringLiteral("--minimal"), cacheHome.path()));
        started.push_back(sample(QStringLiteral("--app"), cacheHome.path()));
    }
    if (*std::min_element(minimal.begin(), minimal.end()) < 0 ||
        *std::min_element(started.begin(), started.end()) < 0) {
        std::fputs("bench_startup: a sample failed\n", stderr);
        return 1;
    }
    const double ref = median(minimal), own = median(started);
    std::printf("minimal Qt Quick window, first frame: %8.1f ms (median of %d)\n", ref, kSamples);
    std::printf("qv home screen, first frame:          %8.1f ms (median of %d, warm icon cache)\n", own,
                kSamples);
    std::printf("ratio app / minimal:                  %8.2f\n", own / ref);
    std::printf("app's own start-up work (difference): %8.1f ms (goal < 500 ms)\n", own - ref);
    return 0;
}
