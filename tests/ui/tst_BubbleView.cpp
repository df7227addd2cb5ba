/*
 * Runs the whole app against a scanner simulator and checks that the bubble view shows the
 * panorama the right way round, turns, zooms, replaces and clears it. shareMatchingThePicture
 * compares a grab of the window with the picture drawn in initTestCase, going through the scene's
 * own picking. QtTest runs the private slots in the order they are declared, and they share one
 * app: the pan of 65, tilt of 40 and zoom of 90 reached by the drag and zoom tests are what the
 * last test expects to find again.
 */
#include "PanoramaPicture.h"
#include "ScannerSimulator.h"
#include "app/main.h"
#include "bubble/BubbleController.h"
#include "bubble/BubbleScene.h"
#include "bubble/SphereLayout.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "kit/ScreenNavigator.h"
#include "platform/desktop/DesktopNativeDialogs.h"
#include "screens/PreviewDownload.h"
#include "screens/SlideMenuRight.h"
#include "support/ui/AppUnderTest.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuick3DGeometry>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace
{
constexpr QSize kWindow(540, 960);
constexpr QSize kPreview(1200, 600);

bool closeColours(QColor a, QColor b)
{
    // The three channel differences are added up: (100, 100, 100) against (110, 110, 110) gives 30
    // and matches, while 20 in each of two channels gives 40 and does not.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 40;
}
} // namespace

// The bubble view against the simulated scanner and its labelled panorama, in a real window.
class TestBubbleView : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<qv::main> app;
    QImage picture; // what the simulator serves for the last scan

    BubbleScene *scene() const { return app->bubble()->sceneView(); }
    ScreenNavigatorWithHistory *navigator() const { return app->rootView()->navigator(); }
    void showScreen(const QString &id)
    {
        DynamicConfig::instance()->scannerData().lastScan = true; // as the left drawer's entries do
        BusRequests::changeNavigatorScreen(id);
    }
    void drag(QPoint from, QPoint to)
    {
        // Ten moves 20 ms apart give the view a stream of positions as from a hand; the last move
        // already stands at the end point before the release.
        QTest::mousePress(app->window(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(app->window(), from + (to - from) * step / 10);
            QTest::qWait(20);
        }
        QTest::mouseRelease(app->window(), Qt::LeftButton, {}, to);
    }
    // Share of sample points where the window shows the picture's colour at the texture point that the
    // picking finds there.
    double shareMatchingThePicture()
    {
        const QImage shot = app->window()->grabWindow();
        QQuickItem *view = app->bubble()->view3D();
        int matching = 0, samples = 0;
        // An 8 by 8 grid, so 64 points at most; points where the picking finds nothing are left
        // out of the share.
        for (int y = 200; y < kWindow.height() - 60; y += 97) {
            for (int x = 30; x < kWindow.width() - 30; x += 61) {
                const QPointF inView = view->mapFromScene(QPointF(x, y));
                const auto hit = scene()->pick(inView, view->size());
                if (!hit)
                    continue;
                // u and v are shares of the picture's size: u = 0.375 gives column 450 of 1200. At
                // u = 1 the product is 1200, one past the last column, so it is held at 1199.
                const QPoint source(qMin(picture.width() - 1, int(hit->u * picture.width())),
                                    qMin(picture.height() - 1, int(hit->v * picture.height())));
                ++samples;
                if (closeColours(shot.pixelColor(x, y), picture.pixelColor(source)))
                    ++matching;
            }
        }
        // No hit at all counts as 0, so an empty view fails the check instead of dividing by zero.
        return samples ? double(matching) / samples : 0;
    }

    // Where the road to the picture stands, for a failure's message.
    QByteArray roadSoFar() const
    {
        // The ends of the lists are kept because the newest commands tell where it stopped. One
        // arg() call fills in all three, so a % inside a command is not taken for a placeholder.
        return QString("screen %1, commands: %2; ftp: %3")
            .arg(navigator()->activeScreenID(), sim->record()->commandLines().join(" | ").right(300),
                 sim->record()->ftpCommands().join(" | ").right(300))
            .toUtf8();
    }
    // The screen's road: last scan, download, picture; a loaded machine makes it slow.
    void showAndWait()
    {
        showScreen(ScreenId::panoramaScreen);
        QTRY_VERIFY2_WITH_TIMEOUT(app->bubble()->isPanoramaShown(), roadSoFar().constData(), 60000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        SimulatorOptions options;
        options.previewSize = kPreview;
        sim = std::make_unique<ScannerSimulator>(options);
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        picture = PanoramaPicture::draw(kPreview, sim->model()->lastScan().scan);

        // The app connects by itself while starting, so the simulator must be running and pointed
        // at before the app is built.
        AppUnderTest::pointAt(*sim, kWindow);
        app = std::make_unique<qv::main>();
        QTRY_VERIFY_WITH_TIMEOUT(app->rootView() && app->rootView()->isBuilt() && navigator()->activeScreen(),
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().active, 30000);
        app->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
    }

    void cleanupTestCase()
    {
        app.reset();
        sim.reset();
    }

    void showsTheLastScanUnmirrored()
    {
        showAndWait();
        QVERIFY(app->bubble()->view3D()->isVisible());
        QCOMPARE(scene()->texture().size(), QSize(2048, 2048));
        QCOMPARE(scene()->pan(), 45.0);
        QCOMPARE(scene()->zoom(), 110.0);
        // The centre of the view looks at (0.375, 2/3): the lower half of the 90-180 quadrant.
        const auto centre = scene()->pick(
            QPointF(app->bubble()->view3D()->width() / 2, app->bubble()->view3D()->height() / 2),
            app->bubble()->view3D()->size());
        // In degrees: 0.375 of 360 is 135, the pan of 45 plus 90; 2/3 of 180 is 120, which is 30
        // below the horizon, as the starting tilt.
        QVERIFY(centre && qAbs(centre->u - 0.375) < 1e-4 && qAbs(centre->v - 2.0 / 3) < 1e-4);
        QVERIFY(app->window()->grabWindow().save(QV_BUILD_DIR "/bubble-start.png"));
        QTRY_VERIFY_WITH_TIMEOUT(shareMatchingThePicture() > 0.8, 5000);
    }

    void dragTurnsTheView()
    {
        // 100 pixels to the right add 20 degrees, 0.2 for each pixel: 45 to 65. The second drag,
        // 50 pixels down, adds 10 to the tilt: 30 to 40.
        drag({200, 600}, {300, 600});
        QTRY_VERIFY(qFuzzyCompare(scene()->pan(), 65.0));
        QVERIFY(qFuzzyCompare(scene()->tilt(), 30.0));
        drag({300, 500}, {300, 550});
        QTRY_VERIFY(qFuzzyCompare(scene()->tilt(), 40.0));
        QVERIFY(app->window()->grabWindow().save(QV_BUILD_DIR "/bubble-turned.png"));
        QTRY_VERIFY_WITH_TIMEOUT(shareMatchingThePicture() > 0.8, 5000);
    }

    // The header takes its own touches: a drag over it turns nothing.
    void headerDragTurnsNothing()
    {
        const double header = 20;
        drag({100, int(header)}, {250, int(header) + 40});
        // A turn that must not come gives no state to wait for, so it gets some time to show.
        // Taken as a turn, the 150 pixels would have added 30 degrees.
        QTest::qWait(100);
        QVERIFY(qFuzzyCompare(scene()->pan(), 65.0));
    }

    void zoomStepsKeepTheDrawerOpen()
    {
        SlideMenuRight *tools = app->rootView()->sliderMenuRight();
        tools->show();
        QTRY_VERIFY(tools->isOpen());
        // Each step takes 10 off the zoom, from the 110 of the first show down to 90.
        tools->Button_triggeredHandler("ZoomIn");
        QTRY_COMPARE(scene()->zoom(), 100.0);
        tools->Button_triggeredHandler("ZoomIn");
        QTRY_COMPARE(scene()->zoom(), 90.0);
        QVERIFY(tools->isOpen());
        tools->hide();
        QTRY_VERIFY(!tools->isOpen());
    }

    // Another picture before any hide takes the place of the first: one sphere, one texture.
    void secondShowReplacesTheFirst()
    {
        const QString source = PreviewDownload::localSource();
        GlobalEventDispatcher::instance()->dispatchEvent("panoramaShow", QVariantMap{{"source", source}});
        // The flag drops within the dispatch itself; if it stayed true, the wait below could pass
        // on the first picture.
        QVERIFY(!app->bubble()->isPanoramaShown());
        QTRY_VERIFY_WITH_TIMEOUT(app->bubble()->isPanoramaShown(), 60000);
        QTRY_COMPARE(scene()->findChildren<QQuick3DGeometry *>().size(), 2); // the sphere and the marker
        QCOMPARE(app->bubble()->currentTool(), QStringLiteral("Move"));
        QTRY_VERIFY_WITH_TIMEOUT(shareMatchingThePicture() > 0.8, 5000);
    }

    void brokenPictureShowsNothing()
    {
        QTemporaryDir folder;
        QFile broken(folder.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // A PNG signature with no chunks behind it: the file exists and opens, but no picture can
        // be decoded from it.
        broken.write("\x89PNG\r\n\x1a\n and then nothing of a picture");
        broken.close();
        GlobalEventDispatcher::instance()->dispatchEvent(
            "panoramaShow", QVariantMap{{"source", QUrl::fromLocalFile(broken.fileName()).toString()}});
        QTRY_VERIFY(!app->bubble()->view3D()->isVisible());
        // The flag is false already, so the checks below count only once the loading is over:
        // first the pool's threads finish, then processEvents delivers what they posted to this
        // thread.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCoreApplication::processEvents();
        QVERIFY(!app->bubble()->isPanoramaShown());
        QVERIFY(!scene()->isBuilt());
    }

    void comingBackKeepsDirectionAndZoom()
    {
        showScreen(ScreenId::mainMenu);
        QTRY_VERIFY(!app->bubble()->isPanoramaShown());
        QTRY_VERIFY(!app->bubble()->view3D()->isVisible());
        QVERIFY(!scene()->isBuilt());
        // The scene was taken down above, yet it must come back with the direction and zoom the
        // earlier tests left, not with the 45, 30 and 110 of the first show.
        showAndWait();
        QVERIFY(qFuzzyCompare(scene()->pan(), 65.0));
        QVERIFY(qFuzzyCompare(scene()->tilt(), 40.0));
        QCOMPARE(scene()->zoom(), 90.0);
        QCOMPARE(app->bubble()->currentTool(), QStringLiteral("Move"));
        QTRY_VERIFY_WITH_TIMEOUT(shareMatchingThePicture() > 0.8, 5000);
    }
};

QTEST_MAIN(TestBubbleView)
#include "tst_BubbleView.moc"
