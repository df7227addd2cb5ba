// The bubble view's tools: CPU time per frame while the camera turns with 50 distance billboards (with
// their lines and markers) and 50 labels in the scene, against the bare sphere in the same run (goal
// under 1.2 x); and drawing an area rectangle into a copy of the 2048 x 2048 texture that a 1200 x 600
// preview makes and handing it to the texture, against a plain copy handed over the same way (goal under
// 1.5 x). Medians. Run it on a display (xvfb-run -a, QT_QPA_PLATFORM=xcb).
#include "PanoramaPicture.h"
#include "ProcessCpu.h"
#include "RunStats.h"
#include "bubble/AreaSelection.h"
#include "bubble/BubbleScene.h"
#include "bubble/LabelBitmap.h"
#include "bubble/SphereLayout.h"
#include "bubble/TextBillboard.h"
#include "viewcontroller/MainView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <atomic>
#include <cstdio>
#include <functional>

namespace
{
constexpr int kFrames = 90;
constexpr int kRuns = 5;

// Handles events until the condition holds. After 30 seconds it returns anyway, so a display that
// swaps no frames cannot block a wait for ever.
void waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
} // namespace

int main(int argc, char **argv)
{
    // Qt reads this when the application object is made, so it has to come first; unscaled, 540 x
    // 960 stays the size in pixels.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication application(argc, argv);
    MainView::registerFonts();

    QQuickView window;
    window.resize(540, 960);
    auto *scene = new BubbleScene(&window);
    QQmlComponent component(window.engine(), QUrl(QStringLiteral("qrc:/qv/bubble/BubbleView3D.qml")));
    // The scene goes in as an initial property, so the QML bindings already find it when they are
    // first evaluated. A load error gives null, caught below.
    auto *view = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("scene"), QVariant::fromValue<QObject *>(scene)}}));
    if (!view) {
        std::fprintf(stderr, "no 3D view: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(540, 960));
    scene->setView(view);
    window.show();

    std::atomic<int> swaps{0};
    // With a threaded render loop this signal comes from the render thread, and the direct
    // connection counts it right there; hence the atomic counter.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&swaps] { ++swaps; }, Qt::DirectConnection);
    // One pass of 90 camera steps, giving the mean CPU milliseconds per frame. The first angle
    // runs from 45.6 to 99 and the second stays between 30 and 33.8. Every pass repeats the same
    // path, so passes can be compared.
    const auto turning = [&] {
        const double cpu0 = processCpuMs();
        for (int i = 1; i <= kFrames; ++i) {
            // Read before the camera moves: read afterwards, the count could already include the
            // new frame, and the wait would need another one.
            const int before = swaps;
            scene->setOrbit(45 + 0.6 * i, 30 + (i % 20) * 0.2);
            waitFor([&] { return swaps > before; });
        }
        return (processCpuMs() - cpu0) / kFrames;
    };

    const QImage picture = PanoramaPicture::draw(QSize(1200, 600), QStringLiteral("Bench"));
    scene->build(TexturePixels::of(SphereLayout::autoResizeBitmapData(picture, 4096)), QColor(0x3E83BA));
    scene->showView();
    turning(); // shaders

    // The bare passes must come first, because the loop below adds its items to this same scene.
    QList<double> bare, full;
    for (int run = 0; run < kRuns; ++run)
        bare.push_back(turning());

    TextBillboard::moveRegistration(0, 0);
    for (int i = 0; i < 50; ++i) {
        // Spreads the items round the sphere: i = 25 puts one end at (0.5, 0.4) and the other at
        // (0.51, 0.45), with the billboard halfway between them.
        const QVector3D a = SphereLayout::direction(i / 50.0, 0.3 + 0.004 * i) * 900;
        const QVector3D b = SphereLayout::direction(i / 50.0 + 0.01, 0.35 + 0.004 * i) * 900;
        scene->addMarker(a);
        scene->addMarker(b);
        scene->addLine(a, b);
        // The text differs on each pass, 7.25m for i = 7, so no two distances show the same
        // picture.
        const QImage text = LabelBitmap::draw(QStringLiteral("%1.25m").arg(i), LabelBitmap::DISTANCE_HEIGHT,
                                              scene->activeColor(), scene->maxTextureSide());
        scene->addBillboard(text, (a + b) / 2, text.width(), text.height());
        const QVector3D at = SphereLayout::direction(i / 50.0, 0.6) * 800;
        scene->addMarker(at);
        const QImage name = LabelBitmap::draw(QStringLiteral("Label %1").arg(i), LabelBitmap::LABEL_HEIGHT,
                                              scene->activeColor(), scene->maxTextureSide());
        scene->addBillboard(name, at, name.width(), name.height());
    }
    // An unmeasured pass, so that the first drawing of the new items stays out of the samples.
    turning();
    for (int run = 0; run < kRuns; ++run)
        full.push_back(turning());

    const double b = RunStats::of(bare).median, f = RunStats::of(full).median;
    const bool smooth = f < 1.2 * b;
    std::printf(
        "CPU per frame while turning: bare sphere %.2f ms, 50 distances + 50 labels %.2f ms: %.2f x %s\n", b,
        f, f / b, smooth ? "ok" : "SLOW");

    // The area rectangle: copy, draw, hand over; against copy and hand over.
    QList<double> plain, drawn;
    // Worked out once, outside the clock: the second timing below covers copying, drawing and
    // handing over, but not the placement.
    const QList<QRect> rects = AreaSelection::placement(0.9, 0.2, 0.1, 0.6, scene->texture().size()).rects;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer clock;
        clock.start();
        int before = swaps;
        scene->setTexture(TexturePixels::of(scene->texture()));
        waitFor([&] { return swaps > before; });
        plain.push_back(double(clock.nsecsElapsed()) / 1e6);

        clock.restart();
        // Counted afresh, since the frame of the plain copy would otherwise satisfy the next wait
        // at once.
        before = swaps;
        TexturePixels copy = TexturePixels::of(scene->texture());
        AreaSelection::draw(copy.image, rects, scene->activeColor());
        scene->setTexture(copy);
        waitFor([&] { return swaps > before; });
        drawn.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double p = RunStats::of(plain).median, d = RunStats::of(drawn).median;
    // With a plain median of 20 ms, the rectangle's median has to stay below 30 ms.
    const bool quick = d < 1.5 * p;
    std::printf("area rectangle on %dx%d: copy + upload %.1f ms, with the rectangle %.1f ms: %.2f x %s\n",
                scene->texture().width(), scene->texture().height(), p, d, d / p, quick ? "ok" : "SLOW");
    // The exit status is 0 only when both goals are met, so a script can rely on it without
    // reading the output.
    return smooth && quick ? 0 : 1;
}
