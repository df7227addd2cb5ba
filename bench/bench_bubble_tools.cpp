// The bubble view's tools, in the whole app: CPU time per frame while a finger turns the view (the app's
// touch path) with 50 distance billboards (with their lines and markers) and 50 labels in the scene,
// against the bare sphere, in interleaved pairs (goal: median under 1.3 x); and drawing an area
// rectangle into a copy of the 2048 x 2048 texture that a 1200 x 600 preview makes and handing it to
// the texture, against a plain copy handed over the same way (goal: median under 1.5 x). Waits sleep.
// Run it on a display (xvfb-run -a, QT_QPA_PLATFORM=xcb).
#include "BubbleApp.h"
#include "BubbleDrag.h"
#include "Interleaved.h"
#include "PanoramaPicture.h"
#include "RunStats.h"
#include "WindowFrames.h"
#include "app/main.h"
#include "bubble/AreaSelection.h"
#include "bubble/BubbleController.h"
#include "bubble/BubbleScene.h"
#include "bubble/LabelBitmap.h"
#include "bubble/SphereLayout.h"
#include "bubble/TextBillboard.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstdio>

namespace
{
constexpr QSize kWindow(540, 960);
constexpr int kPairs = 7;
constexpr double kTurnGoal = 1.3, kAreaGoal = 1.5;

// 50 distances (two markers, a line and a billboard each) and 50 labels (a marker and a billboard).
void addTools(BubbleScene &scene)
{
    TextBillboard::moveRegistration(0, 0);
    for (int i = 0; i < 50; ++i) {
        const QVector3D a = SphereLayout::direction(i / 50.0, 0.3 + 0.004 * i) * 900;
        const QVector3D b = SphereLayout::direction(i / 50.0 + 0.01, 0.35 + 0.004 * i) * 900;
        scene.addMarker(a);
        scene.addMarker(b);
        scene.addLine(a, b);
        const QImage text = LabelBitmap::draw(QStringLiteral("%1.25m").arg(i), LabelBitmap::DISTANCE_HEIGHT,
                                              scene.activeColor(), scene.maxTextureSide());
        scene.addBillboard(text, (a + b) / 2, text.width(), text.height());
        const QVector3D at = SphereLayout::direction(i / 50.0, 0.6) * 800;
        scene.addMarker(at);
        const QImage name = LabelBitmap::draw(QStringLiteral("Label %1").arg(i), LabelBitmap::LABEL_HEIGHT,
                                              scene.activeColor(), scene.maxTextureSide());
        scene.addBillboard(name, at, name.width(), name.height());
    }
}

void removeTools(BubbleScene &scene)
{
    for (QObject *object : scene.overlays())
        scene.removeObject(object);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qv"));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("preview.png"));
    if (!PanoramaPicture::draw(QSize(1200, 600), QStringLiteral("Bench")).save(file, "PNG", 80)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }
    const std::unique_ptr<qv::main> app = BubbleApp::start(kWindow);
    if (!app || !BubbleApp::show(*app, file)) {
        std::fprintf(stderr, "the app did not start or showed no bubble view\n");
        return 1;
    }
    BubbleScene &scene = *app->bubble()->sceneView();
    WindowFrames frames(app->window());

    const auto turn = [&](bool withTools) {
        if (withTools)
            addTools(scene);
        frames.untilQuiet();
        const double ms = BubbleDrag::appCpuMs(*app, frames);
        frames.untilQuiet();
        if (withTools)
            removeTools(scene);
        return ms;
    };
    turn(true); // shaders of both
    QList<double> bare, full, turnRatios;
    for (int i = 0; i < kPairs; ++i) {
        const auto [f, b] = interleavedPair(
            i, [&] { return turn(true); }, [&] { return turn(false); });
        full << f;
        bare << b;
        turnRatios << f / b;
    }
    const RunStats turning = RunStats::of(turnRatios);
    const bool smooth = turning.median < kTurnGoal;
    std::printf("%d interleaved pairs, min / median / max\n", kPairs);
    std::printf("CPU per frame while a finger turns the view: bare sphere %s, 50 distances + 50 labels %s: "
                "%s (goal < %.1f x) -> %s\n",
                qPrintable(RunStats::of(bare).text(2, "ms")), qPrintable(RunStats::of(full).text(2, "ms")),
                qPrintable(turning.text(2, "x")), kTurnGoal, smooth ? "met" : "MISSED");

    // The area rectangle: copy, draw, hand over; against copy and hand over.
    QList<double> plain, drawn, areaRatios;
    const QList<QRect> rects = AreaSelection::placement(0.9, 0.2, 0.1, 0.6, scene.texture().size()).rects;
    for (int i = 0; i < kPairs; ++i) {
        const auto copyOnly = [&] {
            QElapsedTimer clock;
            clock.start();
            scene.setTexture(TexturePixels::of(scene.texture()));
            return frames.untilNextFrame(clock);
        };
        const auto withRectangle = [&] {
            QElapsedTimer clock;
            clock.start();
            TexturePixels copy = TexturePixels::of(scene.texture());
            AreaSelection::draw(copy.image, rects, scene.activeColor());
            scene.setTexture(copy);
            return frames.untilNextFrame(clock);
        };
        const auto [d, p] = interleavedPair(i, withRectangle, copyOnly);
        drawn << d;
        plain << p;
        areaRatios << d / p;
    }
    const RunStats area = RunStats::of(areaRatios);
    const bool quick = area.median < kAreaGoal;
    std::printf(
        "area rectangle on %dx%d: copy + upload %s, with the rectangle %s: %s (goal < %.1f x) -> %s\n",
        scene.texture().width(), scene.texture().height(), qPrintable(RunStats::of(plain).text(1, "ms")),
        qPrintable(RunStats::of(drawn).text(1, "ms")), qPrintable(area.text(2, "x")), kAreaGoal,
        quick ? "met" : "MISSED");
    BubbleApp::hide(*app);
    return smooth && quick ? 0 : 1;
}
