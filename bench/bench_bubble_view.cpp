// The bubble view, in interleaved pairs against a floor of our own (a bare Quick 3D window with the
// same sphere, texture, field of view and size, bench/support/SphereFloorWindow): time from
// "panoramaShow" to the first frame with the sphere, for the three preview sizes, against a plain
// QImageReader decode of the same file plus one upload of a texture of the same size into the floor
// (set to its first frame); the memory the largest picture adds while shown; and the CPU time per
// frame while a finger drags across the view at 540 x 960, against the floor turned by the same steps.
// Goals on the medians of the pairs: shown within 1.3 x decode + upload (the 1200 x 600 preview also
// within 100 ms), a drag's frame within 1.15 x the floor's. The first show also builds the shaders,
// so one show runs before the pairs. Run it on a display (xvfb-run -a, QT_QPA_PLATFORM=xcb).
#include "BubbleApp.h"
#include "BubbleDrag.h"
#include "Interleaved.h"
#include "PanoramaPicture.h"
#include "ProcessMemory.h"
#include "RunStats.h"
#include "SphereFloorWindow.h"
#include "WindowFrames.h"
#include "app/main.h"
#include "bubble/BubbleController.h"
#include "bubble/BubbleScene.h"
#include "bubble/SphereLayout.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageReader>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtWebView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr QSize kWindow(540, 960);
constexpr int kPairs = 7;
constexpr double kShowGoal = 1.3, kDragGoal = 1.15;

double residentMegabytes()
{
    return double(ProcessMemory::statusKiB("VmRSS:")) / 1024;
}

class Bench
{
public:
    Bench(qv::main &app, SphereFloorWindow &floor)
        : _app(app), _frames(app.window()), _floor(floor), _floorFrames(floor.window())
    {
    }

    // "panoramaShow" to the first frame swapped with the sphere in it.
    double show(const QString &file)
    {
        QElapsedTimer clock;
        clock.start();
        return BubbleApp::show(_app, file) ? _frames.untilNextFrame(clock) : -1;
    }

    // One upload of a texture of `size` into the floor, to its first frame.
    double upload(const QSize &size)
    {
        QImage texture(size, QImage::Format_RGBA8888);
        texture.fill(Qt::darkCyan);
        QElapsedTimer clock;
        clock.start();
        _floor.setTexture(texture);
        const double ms = _floorFrames.untilNextFrame(clock);
        _floor.setTexture(QImage(1, 1, QImage::Format_RGBA8888)); // the big one goes again
        QElapsedTimer settle;
        _floorFrames.untilNextFrame(settle);
        return ms;
    }

    void hide() { BubbleApp::hide(_app); }

    double dragCpuMs() { return BubbleDrag::appCpuMs(_app, _frames); }
    double floorDragCpuMs() { return BubbleDrag::floorCpuMs(_floor, _floorFrames); }

private:
    qv::main &_app;
    WindowFrames _frames;
    SphereFloorWindow &_floor;
    WindowFrames _floorFrames;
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
        QString file;
    };
    std::vector<Size> sizes{{QSize(1200, 600), {}}, {QSize(2048, 1024), {}}, {QSize(8192, 4096), {}}};
    for (Size &s : sizes) {
        s.file = folder.filePath(QStringLiteral("%1x%2.png").arg(s.size.width()).arg(s.size.height()));
        if (!PanoramaPicture::draw(s.size, QStringLiteral("Bench")).save(s.file, "PNG", 80)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(s.file));
            return 1;
        }
    }

    const std::unique_ptr<qv::main> started = BubbleApp::start(kWindow);
    if (!started) {
        std::fprintf(stderr, "the app did not start\n");
        return 1;
    }
    qv::main &app = *started;
    // Beside the app's window, so that neither covers the other.
    SphereFloorWindow floor(kWindow, QImage(1, 1, QImage::Format_RGBA8888),
                            app.bubble()->sceneView()->zoom());
    if (!floor.error().isEmpty()) {
        std::fprintf(stderr, "no floor window: %s\n", qPrintable(floor.error()));
        return 1;
    }
    floor.window()->setPosition(kWindow.width() + 20, 0);
    floor.window()->show();
    Bench bench(app, floor);
    const double idleMb = residentMegabytes();
    const int maxSide = app.bubble()->sceneView()->maxTextureSide();
    std::printf("largest texture side: %d; %d interleaved pairs, min / median / max\n", maxSide, kPairs);
    bench.show(sizes.front().file); // shaders, both sides
    bench.hide();
    bench.upload(SphereLayout::textureSize(sizes.front().size, maxSide));

    bool ok = true;
    for (const Size &s : sizes) {
        QList<double> shown, reference, ratios;
        double shownMb = 0, addedMb = 0;
        for (int i = 0; i < kPairs; ++i) {
            const auto plain = [&] {
                QElapsedTimer clock;
                clock.start();
                const QImage decoded = QImageReader(s.file).read();
                const double decodeMs = double(clock.nsecsElapsed()) / 1e6;
                return decodeMs + bench.upload(SphereLayout::textureSize(decoded.size(), maxSide));
            };
            const auto ours = [&] {
                const double before = residentMegabytes();
                const double ms = bench.show(s.file);
                shownMb = std::max(shownMb, residentMegabytes());
                addedMb = std::max(addedMb, residentMegabytes() - before);
                bench.hide();
                return ms;
            };
            const auto [t, r] = interleavedPair(i, ours, plain);
            shown << t;
            reference << r;
            ratios << t / r;
        }
        const RunStats t = RunStats::of(shown), r = RunStats::of(reference), ratio = RunStats::of(ratios);
        const bool fast =
            ratio.median <= kShowGoal && (s.size.width() != 1200 || t.median <= 100) && t.min > 0;
        ok = ok && fast;
        std::printf("%5dx%-5d shown %s, decode + upload %s: %s (goal <= %.2f x%s) -> %s\n", s.size.width(),
                    s.size.height(), qPrintable(t.text(1, "ms")), qPrintable(r.text(1, "ms")),
                    qPrintable(ratio.text(2, "x")), kShowGoal,
                    s.size.width() == 1200 ? ", within 100 ms" : "", fast ? "met" : "MISSED");
        if (s.size.width() == 8192) {
            // The software GPU of a desktop keeps its texture in the process's memory too.
            const double decodedMb = double(s.size.width()) * s.size.height() * 4 / (1 << 20);
            const bool small = addedMb < 3 * decodedMb;
            ok = ok && small;
            std::printf(
                "memory while shown: +%.0f MB over the app before the show (%.2f x the decoded %.0f MB, "
                "goal < 3 x) -> %s; %.0f MB resident in all (idle app %.0f MB)\n",
                addedMb, addedMb / decodedMb, decodedMb, small ? "met" : "MISSED", shownMb, idleMb);
        }
    }

    // Dragging over the smallest preview against the floor with the same texture.
    bench.show(sizes.front().file);
    floor.setTexture(app.bubble()->sceneView()->texture());
    QList<double> drag, floorDrag, ratios;
    for (int i = 0; i < kPairs; ++i) {
        const auto [d, f] = interleavedPair(
            i, [&] { return bench.dragCpuMs(); }, [&] { return bench.floorDragCpuMs(); });
        drag << d;
        floorDrag << f;
        ratios << d / f;
    }
    bench.hide();
    const RunStats ratio = RunStats::of(ratios);
    const bool smooth = ratio.median <= kDragGoal;
    ok = ok && smooth;
    std::printf(
        "CPU per frame while dragging at %dx%d: bubble view %s, floor %s: %s (goal <= %.2f x) -> %s\n",
        kWindow.width(), kWindow.height(), qPrintable(RunStats::of(drag).text(2, "ms")),
        qPrintable(RunStats::of(floorDrag).text(2, "ms")), qPrintable(ratio.text(2, "x")), kDragGoal,
        smooth ? "met" : "MISSED");
    return ok ? 0 : 1;
}
