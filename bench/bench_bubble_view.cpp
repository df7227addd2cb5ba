// The bubble view: time from "panoramaShow" to the first frame with the sphere, for the three preview
// sizes, each against a plain QImageReader decode of the same file and the upload of the decoded
// texture (build to first frame); the memory the largest picture adds while shown; and the CPU time
// per frame while dragging at 540 x 960 against the same 3D view empty. Medians; the first show of a
// run also builds the sphere's shaders.
// Run it on a display (xvfb-run -a, QT_QPA_PLATFORM=xcb).
#include "FrameWait.h"
#include "PanoramaPicture.h"
#include "ProcessCpu.h"
#include "ProcessMemory.h"
#include "RunStats.h"
#include "app/main.h"
#include "bubble/BubbleScene.h"
#include "bubble/PictureLoader.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/KitTime.h"
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopPlatform.h"
#include "viewcontroller/MainView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QtWebView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
constexpr QSize kWindow(540, 960);
constexpr int kDragFrames = 90;

double residentMegabytes()
{
    return double(ProcessMemory::statusKiB("VmRSS:")) / 1024;
}

class Bench
{
public:
    explicit Bench(qv::main &app) : _app(app), _frames(app.window()) {}

    void raise(const QString &type, const QVariant &data = {})
    {
        GlobalEventDispatcher::instance()->dispatchEvent(type, data);
    }

    // "panoramaShow" to the first frame swapped with the sphere in it.
    double show(const QString &file)
    {
        QElapsedTimer clock;
        clock.start();
        raise(GlobalEvent::PANORAMA_SHOW, QVariantMap{{"source", QUrl::fromLocalFile(file).toString()}});
        if (!waitFor([this] { return _app.isPanoramaShown(); }))
            return -1;
        return untilNextFrame(clock);
    }

    // The decoded picture built into the scene and shown: the texture upload and its frame.
    double upload(const QString &file)
    {
        const PictureLoader::Result loaded = PictureLoader::prepare(file, _app.sceneView()->maxTextureSide());
        QElapsedTimer clock;
        clock.start();
        _app.sceneView()->build(loaded.texture, Qt::blue);
        _app.view3D()->setVisible(true);
        const double ms = untilNextFrame(clock);
        _app.sceneView()->clear();
        _app.sceneView()->hideView();
        waitFor([this] { return !_app.view3D()->isVisible(); });
        return ms;
    }

    // Until the view is gone, and with it the picture's texture.
    void hide()
    {
        raise(GlobalEvent::PANORAMA_HIDE);
        waitFor([this] { return !_app.view3D()->isVisible(); });
    }

    // The process's CPU time (every thread: the software GPU included) per frame while a finger drags
    // across the view; without a sphere the camera is turned as the drag would turn it.
    double dragCpuMs(bool withFinger)
    {
        const QPointF start(100, 600);
        if (withFinger)
            send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        const double cpu0 = processCpuMs();
        for (int i = 1; i <= kDragFrames; ++i) {
            const QPointF at = start + QPointF(3 * i, i % 20);
            if (withFinger)
                send(QEvent::MouseMove, at, Qt::LeftButton);
            else
                _app.sceneView()->setOrbit(45 + 0.2 * (at.x() - start.x()), 30 + 0.2 * (at.y() - start.y()));
            QElapsedTimer clock;
            clock.start();
            untilNextFrame(clock);
        }
        if (withFinger)
            send(QEvent::MouseButtonRelease, start + QPointF(3 * kDragFrames, 0), Qt::NoButton);
        return (processCpuMs() - cpu0) / kDragFrames;
    }

private:
    // Until a frame synchronised after now is on screen.
    double untilNextFrame(const QElapsedTimer &clock)
    {
        _frames.nextFrame();
        return double(clock.nsecsElapsed()) / 1e6;
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, at, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(_app.window(), &event);
    }

    qv::main &_app;
    FrameWait _frames;
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QtWebView::initialize();
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qv"));

    QTemporaryDir folder;
    struct Size {
        QSize size;
        int samples;
        QString file;
    };
    std::vector<Size> sizes{
        {QSize(1200, 600), 5, {}}, {QSize(2048, 1024), 5, {}}, {QSize(8192, 4096), 3, {}}};
    for (Size &s : sizes) {
        s.file = folder.filePath(QStringLiteral("%1x%2.png").arg(s.size.width()).arg(s.size.height()));
        if (!PanoramaPicture::draw(s.size, QStringLiteral("Bench")).save(s.file, "PNG", 80)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(s.file));
            return 1;
        }
    }

    // No scanner is looked for anywhere but on loopback, where this port has just been closed.
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        AppSettings::current().scannerHost = QStringLiteral("127.0.0.1");
        AppSettings::current().commandPort = closed.serverPort();
    }
    AppSettings::current().window = kWindow;
    installDesktopPlatform();
    KitTime::setFactor(1e-3);
    qv::main app;
    if (!waitFor([&app] { return app.isSetUp() && app.rootView() && app.rootView()->isBuilt(); })) {
        std::fprintf(stderr, "the app did not start\n");
        return 1;
    }
    Bench bench(app);
    const double idleMb = residentMegabytes();
    std::printf("largest texture side: %d\n", app.sceneView()->maxTextureSide());

    bool ok = true;
    for (const Size &s : sizes) {
        QList<double> decode, upload, show;
        double shownMb = 0, addedMb = 0;
        for (int i = 0; i < s.samples; ++i) {
            QElapsedTimer clock;
            clock.start();
            {
                const QImage plain = QImageReader(s.file).read();
                decode.push_back(double(clock.nsecsElapsed()) / 1e6);
            }
            const double before = residentMegabytes();
            upload.push_back(bench.upload(s.file));
            show.push_back(bench.show(s.file));
            shownMb = std::max(shownMb, residentMegabytes());
            addedMb = std::max(addedMb, residentMegabytes() - before);
            bench.hide();
        }
        const double d = RunStats::of(decode).median, u = RunStats::of(upload).median,
                     t = RunStats::of(show).median;
        const double decodedMb = double(s.size.width()) * s.size.height() * 4 / (1 << 20);
        const bool fast = t <= 1.3 * d + u && (s.size.width() != 1200 || t <= 100);
        ok = ok && fast && t > 0;
        std::printf("%5dx%-5d decode %7.1f ms, upload %7.1f ms, shown after %7.1f ms (goal %.1f ms) %s\n",
                    s.size.width(), s.size.height(), d, u, t,
                    s.size.width() == 1200 ? std::min(100.0, 1.3 * d + u) : 1.3 * d + u,
                    fast ? "ok" : "SLOW");
        if (s.size.width() == 8192) {
            // The software GPU of a desktop keeps its texture in the process's memory too.
            const bool small = addedMb < 3 * decodedMb;
            ok = ok && small;
            std::printf(
                "memory while shown: +%.0f MB over the app before the show (%.2f x the decoded %.0f MB) %s; "
                "%.0f MB resident in all (idle app %.0f MB)\n",
                addedMb, addedMb / decodedMb, decodedMb, small ? "ok" : "OVER", shownMb, idleMb);
        }
    }

    // Dragging over the smallest preview against the same view with nothing in it.
    bench.show(sizes.front().file);
    const double withSphere = bench.dragCpuMs(true);
    bench.hide();
    app.view3D()->setVisible(true);
    const double empty = bench.dragCpuMs(false);
    app.view3D()->setVisible(false);
    const bool smooth = withSphere < 1.5 * empty;
    ok = ok && smooth;
    std::printf("CPU per frame while dragging at %dx%d: %.2f ms, empty 3D view %.2f ms: %.2f x %s\n",
                kWindow.width(), kWindow.height(), withSphere, empty, withSphere / empty,
                smooth ? "ok" : "SLOW");
    return ok ? 0 : 1;
}
