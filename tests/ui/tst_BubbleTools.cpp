/*
 * Taps and undoes with the distance, label and area tools in one running app, and compares the
 * window's pixels, the controller's lists and the command lines the simulator recorded. The app
 * and the simulator are built once and shared, and the tests run in the order they are declared.
 * Several start from what the one before left behind: points on the sphere, a stored label, an
 * open or closed view. The command record is not emptied either, so the counts of commands grow
 * over the run.
 */
#include "ScannerSimulator.h"
#include "app/main.h"
#include "bubble/AreaSelection.h"
#include "bubble/BubbleController.h"
#include "bubble/BubbleScene.h"
#include "bubble/DistanceText.h"
#include "bubble/LabelBitmap.h"
#include "bubble/TextBillboard.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "screens/SlideMenuRight.h"
#include "support/ui/AppUnderTest.h"
#include "support/ui/FindItem.h"
#include "support/ui/WatchedDialogs.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{
constexpr QSize kWindow(540, 960);
constexpr QSize kPreview(1200, 600);
// Red 62, green 131, blue 186: the colour expected of markers, billboards and the area's tint.
const QColor kActive(0x3E83BA);
// Replies and frames come late on a loaded machine.
constexpr int kWait = 20000;

bool closeColours(QColor a, QColor b, int tolerance = 40)
{
    // The sum over the three channels, strictly below the tolerance: differences of 13, 13 and 13
    // make 39 and pass at 40, while 14, 13 and 13 do not. Alpha is left out.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < tolerance;
}
} // namespace

// The bubble view's tools against the simulated scanner, in a real window: what the operator sees and
// what the scanner hears.
class TestBubbleTools : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<qv::main> app;
    // Owned by the application through install(), so it is not deleted here.
    WatchedDialogs *dialogs = nullptr;

    BubbleScene *scene() const { return app->bubble()->sceneView(); }
    void openBubbleView()
    {
        QVERIFY(AppUnderTest::openBubbleView(app.get(), kWait));
        // The taps are fixed window pixels, so they hit the same directions on the sphere only
        // from the same camera position.
        scene()->setOrbit(BubbleScene::START_PAN, BubbleScene::START_TILT);
    }
    // Calls the drawer's handler directly, without clicks on its buttons. Choosing the area tool a
    // second time confirms the area.
    void chooseTool(const QString &tool)
    {
        SlideMenuRight *tools = app->rootView()->sliderMenuRight();
        tools->Button_triggeredHandler(tool);
        QTRY_VERIFY_WITH_TIMEOUT(!tools->isOpen(), kWait);
    }
    void tap(QPoint at) { QTest::mouseClick(app->window(), Qt::LeftButton, {}, at); }
    // The recorded lines that contain the text, from the whole run so far and not from the current
    // test alone.
    QStringList heard(const QString &part) const { return sim->record()->commandLines().filter(part); }
    // Where a point of our frame appears in the window.
    QPoint onScreen(const QVector3D &engineFramePoint) const
    {
        // The view is reached as a plain item, so its mapping is called by name. The result is in
        // the view's coordinates, with x and y as the position; the last step takes it to the
        // window.
        QVector3D inView;
        QMetaObject::invokeMethod(app->bubble()->view3D(), "mapFrom3DScene", Q_RETURN_ARG(QVector3D, inView),
                                  Q_ARG(QVector3D, engineFramePoint));
        return app->bubble()->view3D()->mapToScene(QPointF(inView.x(), inView.y())).toPoint();
    }
    QVector3D positionOf(QObject *overlay) const { return overlay->property("position").value<QVector3D>(); }
    int overlaysNamed(const QString &name) const
    {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (QObject *object : scene()->overlays())
            n += object->objectName() == name;
        return n;
    }
    // The 3D view's antialiasing as its environment names it ("MSAA", "NoAA").
    QString antialiasing() const
    {
        // The environment is known here as a plain object too, so its mode is read through the
        // meta-object, and the enumerator turns the number into its key.
        auto *environment = app->bubble()->view3D()->property("environment").value<QObject *>();
        const QMetaObject *meta = environment->metaObject();
        const QMetaProperty mode = meta->property(meta->indexOfProperty("antialiasingMode"));
        return QString::fromLatin1(mode.enumerator().valueToKey(mode.read(environment).toInt()));
    }
    // A failure to save ends this helper and marks the test as failed, but the test goes on.
    void save(const QString &name) { QVERIFY(app->window()->grabWindow().save(QV_BUILD_DIR "/" + name)); }

    // Turns a warning that names a source under this path into a failure. It holds for the current
    // test function only, which is why init() sets it again each time.
    static void failOnLookWarnings() { QTest::failOnWarning(QRegularExpression("qrc:/qv/bubble/")); }

private Q_SLOTS:
    void initTestCase()
    {
        SimulatorOptions options;
        // Set before the simulator is built, which takes the options in its constructor.
        options.previewSize = kPreview;
        sim = std::make_unique<ScannerSimulator>(options);
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        AppUnderTest::pointAt(*sim, kWindow);
        dialogs = WatchedDialogs::install();
        app = std::make_unique<qv::main>();
        QTRY_VERIFY_WITH_TIMEOUT(app->rootView() && app->rootView()->isBuilt(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().active, 10000);
        // The label tests type with the keyboard, and an inactive window gives no item the active
        // focus.
        app->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
        openBubbleView();
    }

    // A look that reads what already went says so in a warning; removals and the shutdown make none.
    void init() { failOnLookWarnings(); }
    void cleanupTestCase()
    {
        // init() does not run before this function, so the rule is set here as well.
        failOnLookWarnings();
        // One marker and line removed (its deletion still pending) and one of each kept, as the app goes.
        for (bool removed : {true, false}) {
            QObject *marker = scene()->addMarker({0, 0, 1000});
            QObject *line = scene()->addLine({0, 0, 1000}, {0, 1000, 0});
            QVERIFY(marker && line);
            if (removed) {
                scene()->removeObject(marker);
                scene()->removeObject(line);
            }
        }
        // Done here and not left to the destructors, so that a warning during the shutdown still
        // fails the run. The app goes before the scanner it talks to.
        app.reset();
        sim.reset();
    }

    void twoPointsGiveALineAndTheirDistance()
    {
        // The bare sphere has no edges to smooth; markers, lines and labels do.
        QCOMPARE(antialiasing(), scene()->overlays().isEmpty() ? QString("NoAA") : QString("MSAA"));
        chooseTool("Distance");
        tap({180, 520});
        // The entry can be there before the scanner has answered, so the wait asks for the point
        // itself and for no open request.
        QTRY_VERIFY_WITH_TIMEOUT(app->bubble()->hotspots().size() == 1 &&
                                     app->bubble()->hotspots()[0].point && !app->bubble()->isPointPending(),
                                 kWait);
        QVERIFY(app->bubble()->hotspots()[0].point->valid);
        // A line needs two ends, so the first point has none.
        QVERIFY(!app->bubble()->hotspots()[0].line);
        tap({380, 430});
        QTRY_VERIFY_WITH_TIMEOUT(app->bubble()->hotspots().size() == 2 &&
                                     app->bubble()->hotspots()[1].point && !app->bubble()->isPointPending(),
                                 kWait);
        // The second entry carries the line and the billboard between both points; the first keeps
        // its marker alone.
        const HotspotEntry &last = app->bubble()->hotspots()[1];
        QVERIFY(last.line && last.label);
        QCOMPARE(antialiasing(), QString("MSAA"));
        // While the camera turns, the edges move and are not multisampled; once it rests they are again.
        const double pan = scene()->pan(), tilt = scene()->tilt();
        // One degree is enough to count as a turn. Going back to the old angle is a move as well,
        // so smoothing is still off right after it and returns with a delay, hence the polling.
        scene()->setOrbit(pan + 1, tilt);
        QCOMPARE(antialiasing(), QString("NoAA"));
        scene()->setOrbit(pan, tilt);
        QCOMPARE(antialiasing(), QString("NoAA"));
        QTRY_COMPARE(antialiasing(), QString("MSAA"));
        // One request for each of the two taps, and none from turning the camera.
        QCOMPARE(heard("-point -azi \"").size(), 2);
        QVERIFY(heard("-point -azi")[0].startsWith("qvs -path \""));

        // The text is the scanner's distance in its unit, and the billboard is as wide as that text needs.
        const QvsPoint &a = *app->bubble()->hotspots()[0].point, &b = *last.point;
        // The coordinates arrive as text. The distance is the straight line between the points:
        // (0, 0, 0) and (3, 4, 0) give 5.
        const double d = std::hypot(a.x.toDouble() - b.x.toDouble(), a.y.toDouble() - b.y.toDouble(),
                                    a.z.toDouble() - b.z.toDouble());
        const QString unit = DynamicConfig::instance()->scannerData().units.currentUnitID;
        const QString text = DistanceText::text(d, unit, {"m", "ft", "yd"});
        // Also fixes the form: "3.25m" and "3.250m" match, "3.2m" and "3.25ft" do not.
        QVERIFY2(QRegularExpression("^\\d+\\.\\d{2,3}m$").match(text).hasMatch(), qPrintable(text));
        auto *billboard = last.label->findChild<TextBillboard *>();
        QVERIFY(billboard);
        // The expected width comes from the same text through the bitmap's own measure, so a
        // changed font changes both sides alike.
        QCOMPARE(billboard->width(), double(LabelBitmap::width(LabelBitmap::fieldWidth(text), 4096)));
        QCOMPARE(billboard->height(), 128.0);

        // The billboard hangs right and down from the midpoint of the two markers, facing the camera.
        QCOMPARE(positionOf(last.label),
                 (positionOf(app->bubble()->hotspots()[0].obj) + positionOf(last.obj)) / 2);
        // The same rotation as the camera's keeps the text parallel to the picture plane.
        QCOMPARE(last.label->property("rotation").value<QQuaternion>(), scene()->cameraRotation());
        // Gives the window time to draw the resting view before it is grabbed.
        QTest::qWait(200);
        save("bubble-distance.png");
        const QImage shot = app->window()->grabWindow();
        const QPoint anchor = onScreen(positionOf(last.label));
        // The anchor is the billboard's top-left corner, so 6 pixels right and down lie just
        // inside its coloured ground.
        QVERIFY(closeColours(shot.pixelColor(anchor + QPoint(6, 6)), kActive));
        QVERIFY(closeColours(shot.pixelColor(onScreen(positionOf(last.obj))), kActive));
    }

    void invalidPointIsTakenBack()
    {
        // Still the two points' markers, their line and its billboard. A refused point must leave
        // no overlay of its own.
        const int before = int(scene()->overlays().size());
        // Straight down the tripod hides the floor: the scanner has no point there.
        scene()->setOrbit(BubbleScene::START_PAN, 85);
        const QPoint centre = app->bubble()
                                  ->view3D()
                                  ->mapToScene(QPointF(app->bubble()->view3D()->width() / 2,
                                                       app->bubble()->view3D()->height() / 2))
                                  .toPoint();
        tap(centre);
        // There were two hotspots before the tap as well, so the size alone would not show that
        // the answer has come; the request must also be closed.
        QTRY_VERIFY_WITH_TIMEOUT(!app->bubble()->isPointPending() && app->bubble()->hotspots().size() == 2,
                                 kWait);
        QCOMPARE(int(scene()->overlays().size()), before);
        scene()->setOrbit(BubbleScene::START_PAN, BubbleScene::START_TILT);

        // Undo takes back the last point with its line and billboard, and tells the scanner nothing.
        const int lines = int(sim->record()->commandLines().size());
        app->bubble()->undoClick_Handler();
        // The refused tap counts for nothing: undo takes the second valid point, and the first
        // stays.
        QCOMPARE(app->bubble()->hotspots().size(), 1);
        QCOMPARE(overlaysNamed("bubbleLine"), 0);
        QCOMPARE(overlaysNamed("textBillboard"), 0);
        // A command sent by mistake would need a moment to be recorded.
        QTest::qWait(100);
        QCOMPARE(int(sim->record()->commandLines().size()), lines);
    }

    void labelIsStoredAndComesBack()
    {
        chooseTool("Mark");
        tap({270, 600});
        QTRY_VERIFY_WITH_TIMEOUT(findItem(app->window()->contentItem(), "alertField"), kWait);
        // The field can be visible before it has the focus, and keys sent in between would not
        // reach it.
        QTRY_VERIFY_WITH_TIMEOUT(findItem(app->window()->contentItem(), "alertField")->hasActiveFocus(),
                                 kWait);
        for (const QChar c : QStringLiteral("Door"))
            QTest::keyClick(app->window(), c.toLatin1());
        QTest::keyClick(app->window(), Qt::Key_Return);
        // The label appears in the view's own list first; the command and the simulator's model
        // are waited for separately below.
        QTRY_COMPARE_WITH_TIMEOUT(app->bubble()->labels().size(), 1, kWait);
        QCOMPARE(app->bubble()->labels()[0].name, QStringLiteral("Door"));
        QTRY_COMPARE_WITH_TIMEOUT(heard("-addlabel \"Door\" -azi").size(), 1, kWait);
        const ScannerData &data = DynamicConfig::instance()->scannerData();
        QTRY_COMPARE_WITH_TIMEOUT(sim->model()->labels(data.picUrl, data.picLabel).size(), 1, kWait);
        // The billboard of the distance went with the undo before, so this one belongs to the
        // label.
        QCOMPARE(overlaysNamed("textBillboard"), 1);
        QTest::qWait(200);
        save("bubble-mark.png");
        const QImage shot = app->window()->grabWindow();
        const QPoint anchor = onScreen(positionOf(app->bubble()->labels()[0].label));
        QVERIFY2(closeColours(shot.pixelColor(anchor + QPoint(4, 4)), kActive),
                 qPrintable(QStringLiteral("%1,%2").arg(anchor.x()).arg(anchor.y())));

        // Reopened, the picture brings its stored label back.
        BusRequests::changeNavigatorScreen(ScreenId::mainMenu);
        // The view must really have closed, or the reopening would find the old label still in
        // place and prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!app->bubble()->isPanoramaShown(), kWait);
        openBubbleView();
        QTRY_COMPARE_WITH_TIMEOUT(app->bubble()->labels().size(), 1, kWait);
        QCOMPARE(app->bubble()->labels()[0].name, QStringLiteral("Door"));
        QCOMPARE(overlaysNamed("textBillboard"), 1);
        // One marker in all: the label's has come back, while the point left over from the
        // distance tool has not.
        QCOMPARE(overlaysNamed("bubbleMarker"), 1);
    }

    // Undo takes back a label added now at once; one the scanner had stored before goes only when the
    // operator confirms it by its name.
    void undoOfAStoredLabelAsksFirst()
    {
        const ScannerData &data = DynamicConfig::instance()->scannerData();
        // Asks the simulator's model anew at each call, so it can be polled.
        const auto stored = [&] { return sim->model()->labels(data.picUrl, data.picLabel); };
        chooseTool("Mark");
        // The label left by the test before. It was read back from the scanner on reopening, and
        // so does not count as added here.
        QVERIFY(app->bubble()->labels().size() == 1 && !app->bubble()->labels()[0].addedHere);
        const qsizetype asked = dialogs->alerts.size();
        // Takes off the alert it has checked, so the second call meets the same count again: with
        // 3 alerts at the start, both calls expect 4. A failed check leaves the lambda, not the
        // test.
        const auto undoAndAnswer = [&](const QString &answer) {
            app->bubble()->undoClick_Handler();
            QCOMPARE(dialogs->alerts.size(), asked + 1);
            QCOMPARE(dialogs->alerts.last().title, QStringLiteral("Delete this label from the scan?"));
            QCOMPARE(dialogs->alerts.last().message, QStringLiteral("Door"));
            QTRY_VERIFY_WITH_TIMEOUT(dialogs->button(answer), kWait);
            AppUnderTest::click(app->window(), dialogs->button(answer));
            dialogs->alerts.removeLast();
            // A dialog still open would catch the tap that follows.
            QTRY_VERIFY_WITH_TIMEOUT(!findItem(app->window()->contentItem(), "alertCard"), kWait);
        };

        undoAndAnswer("Cancel");
        QCOMPARE(app->bubble()->labels().size(), 1);
        QTest::qWait(100);
        // Zero since the start of the run, so this shows that neither the cancelled question nor
        // an earlier test deleted a label.
        QCOMPARE(heard("-dellabel").size(), 0);

        undoAndAnswer("OK");
        QCOMPARE(app->bubble()->labels().size(), 0);
        // It is the only label, so its index is 0.
        QTRY_COMPARE_WITH_TIMEOUT(heard("-dellabel -idx \"0\"").size(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(stored().size(), 0, kWait);
        QCOMPARE(overlaysNamed("textBillboard"), 0);

        // Added now, it goes at once.
        tap({300, 500});
        QTRY_VERIFY_WITH_TIMEOUT(findItem(app->window()->contentItem(), "alertField"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(app->window()->contentItem(), "alertField")->hasActiveFocus(),
                                 kWait);
        for (const QChar c : QStringLiteral("Pillar"))
            QTest::keyClick(app->window(), c.toLatin1());
        QTest::keyClick(app->window(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(app->bubble()->labels().size(), 1, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(stored().size(), 1, kWait);
        // Counted after the label's name was entered, so that dialog cannot disturb the
        // comparison.
        const qsizetype before = dialogs->alerts.size();
        app->bubble()->undoClick_Handler();
        QCOMPARE(dialogs->alerts.size(), before);
        QCOMPARE(app->bubble()->labels().size(), 0);
        // The second deletion of the run. The new label was again the only one, so its index is 0
        // once more.
        QTRY_COMPARE_WITH_TIMEOUT(heard("-dellabel -idx \"0\"").size(), 2, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(stored().size(), 0, kWait);
    }

    void areaIsScannedFromHome()
    {
        chooseTool("AreaZoom");
        // Kept from before the corners are set, to compare the tinted pixels with.
        const QImage clean = scene()->texture();
        tap({150, 400});
        QTRY_COMPARE_WITH_TIMEOUT(app->bubble()->areaCorners().size(), 1, kWait);
        tap({400, 700});
        QTRY_COMPARE_WITH_TIMEOUT(app->bubble()->areaCorners().size(), 2, kWait);
        const AreaEntry &a = app->bubble()->areaCorners()[0], &b = app->bubble()->areaCorners()[1];
        QVERIFY(!b.zero);

        // The rectangle lies on the texture between the two corners.
        const QSize size = scene()->texture().size();
        // The mean azimuth is half the sum, and over 360 degrees that is the sum by 720; the mean
        // elevation over 180 is the sum by 360, turned round because row 0 is the top. On a
        // texture of 1200 by 600, azimuths of 90 and 150 give column 400, and elevations of 80 and
        // 100 give row 300.
        const QPoint middle(int((a.azimuth + b.azimuth) / 720 * size.width()),
                            int((1 - (a.elevation + b.elevation) / 360) * size.height()));
        const QColor was = clean.pixelColor(middle), now = scene()->texture().pixelColor(middle);
        // The tint covers by half: a red of 100 becomes (100 + 62) / 2 = 81. The small tolerance
        // of 8 allows for rounding but not for an untinted pixel of another colour.
        QVERIFY(closeColours(now,
                             QColor((was.red() + kActive.red()) / 2, (was.green() + kActive.green()) / 2,
                                    (was.blue() + kActive.blue()) / 2),
                             8));
        QTest::qWait(200);
        save("bubble-area.png");

        // Worked out before the area is confirmed, because a and b refer to entries in the
        // controller's own list.
        const SubscanRecord window =
            AreaSelection::subscan({a.azimuth, a.elevation}, {b.azimuth, b.elevation}, b.zero);
        // The second choice of the same tool confirms: the app goes home, and the scan starts from
        // there.
        chooseTool("AreaZoom");
        QTRY_COMPARE_WITH_TIMEOUT(app->rootView()->navigator()->activeScreenID(), QStringLiteral("mainMenu"),
                                  kWait);
        QTRY_COMPARE_WITH_TIMEOUT(heard(" -lfrom ").size(), 1, 10000);
        const QString line = heard(" -lfrom ")[0];
        // The order of the four limits matters too, since they are compared as one piece of text.
        QVERIFY2(line.startsWith("scan ") &&
                     line.contains(" -lfrom " + window.lfrom + " -lto " + window.lto + " -hfrom1 " +
                                   window.hfrom + " -hto1 " + window.hto),
                 qPrintable(line));
    }

    // One corner makes no area: the second choice drops it, sets no subscan and leaves the view
    // open.
    void confirmingWithoutCornersScansNothing()
    {
        // The area scan ended on the home screen, so the view has to be opened again.
        openBubbleView();
        chooseTool("AreaZoom");
        tap({200, 500});
        QTRY_COMPARE_WITH_TIMEOUT(app->bubble()->areaCorners().size(), 1, kWait);
        chooseTool("AreaZoom");
        QCOMPARE(app->bubble()->areaCorners().size(), 0);
        QVERIFY(!DynamicConfig::instance()->scannerData().subscan);
        QVERIFY(app->bubble()->isPanoramaShown());
    }

    // A billboard whose bitmap is opaque on its left half only: the transparent right half must show
    // the sphere as it was, also in the last column, where a repeated texture blends in the left edge.
    void billboardRightEdgeShowsNoLine()
    {
        if (!app->bubble()->isPanoramaShown())
            openBubbleView();
        QQuickItem *view = app->bubble()->view3D();
        // Left of the centre at half height. The point found gives the direction in which the
        // billboard is hung.
        const auto hit = scene()->pick(QPointF(view->width() / 3, view->height() / 2), view->size());
        QVERIFY(hit);
        QTest::qWait(200);
        // The view as it is without the billboard, which the transparent half must match.
        const QImage before = app->window()->grabWindow();
        QImage bitmap(256, 64, QImage::Format_ARGB32);
        bitmap.fill(Qt::transparent);
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width() / 2; ++x)
                bitmap.setPixelColor(x, y, Qt::red);
        TextBillboard::moveRegistration(0, 0); // hung from its top-left corner, as the tools hang theirs
        // The direction is kept and the length set to 800, whatever the distance of the point that
        // was picked.
        QObject *billboard = scene()->addBillboard(bitmap, hit->point.normalized() * 800, 256, 64);
        QVERIFY(billboard);
        QTest::qWait(200);
        const QImage after = app->window()->grabWindow();
        // Two points on the right edge, in the billboard's own coordinates, where x is 1 and y
        // runs downwards below 0. Keeping to 0.2 and 0.8 of the height leaves out the corners.
        QVector3D topRight, bottomRight;
        QMetaObject::invokeMethod(billboard, "mapPositionToScene", Q_RETURN_ARG(QVector3D, topRight),
                                  Q_ARG(QVector3D, QVector3D(1, -0.2f, 0)));
        QMetaObject::invokeMethod(billboard, "mapPositionToScene", Q_RETURN_ARG(QVector3D, bottomRight),
                                  Q_ARG(QVector3D, QVector3D(1, -0.8f, 0)));
        const QPoint from = onScreen(topRight), to = onScreen(bottomRight);
        // Without this check a billboard that was not drawn at all would pass the comparison
        // below.
        QVERIFY2(closeColours(after.pixelColor(onScreen(positionOf(billboard)) + QPoint(3, 3)), Qt::red),
                 "the opaque half is drawn");
        int worst = 0;
        // Eleven places from the upper point to the lower, both ends included.
        for (int step = 0; step <= 10; ++step) {
            const QPoint edge = from + (to - from) * step / 10;
            // The edge's column and the two to its left, since rounding to whole pixels can shift
            // the last drawn column.
            for (int dx = -2; dx <= 0; ++dx) {
                const QColor a = before.pixelColor(edge + QPoint(dx, 0)),
                             b = after.pixelColor(edge + QPoint(dx, 0));
                // The largest difference counts, not the mean: a thin line touches few pixels and
                // would vanish in an average.
                worst = qMax(worst, qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                                        qAbs(a.blue() - b.blue()));
            }
        }
        save("bubble-billboard-edge.png");
        QVERIFY2(worst < 40, qPrintable(QString::number(worst)));
        // Leaves the sphere as it was, so that cleanupTestCase starts without this billboard.
        scene()->removeObject(billboard);
    }
};

QTEST_MAIN(TestBubbleTools)
#include "tst_BubbleTools.moc"
