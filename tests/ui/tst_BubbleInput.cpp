/*
 * Drives the whole app against a simulated scanner with simulated mouse clicks and checks which
 * control or tool state each click changes. The simulator lives for the whole run, while each data
 * row builds its own app in startApp and drops it in cleanup. A test opens the bubble view and
 * chooses a tool, in that order, before it clicks on the sphere. The simulator keeps its labels
 * from row to row, so label counts are compared with one taken earlier in the same row.
 */
#include "ScannerSimulator.h"
#include "app/main.h"
#include "bubble/BubbleController.h"
#include "bubble/BubbleScene.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/ScreenHeader.h"
#include "platform/AppSettings.h"
#include "screens/PanoramaScreen.h"
#include "screens/SlideMenuRight.h"
#include "support/ui/AppUnderTest.h"
#include "support/ui/WatchedDialogs.h"
#include "viewcontroller/MainView.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace
{
using Kind = AppSettings::DeviceKind;
// Replies and frames come late on a loaded machine.
constexpr int kWait = 20000;

// Depth first, the item itself before its children and later siblings before earlier ones. Returns
// null for a null root, so a lookup in a layer that does not exist yet can be polled.
QQuickItem *findShown(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    const auto children = root->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (QQuickItem *found = findShown(*it, name))
            return found;
    return nullptr;
}

// Counts instead of finding, so that a second dialog opened by a stray click shows up as 2. A
// hidden item counts 0 together with its whole subtree.
int shownNamed(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return 0;
    int n = root->objectName() == name;
    for (QQuickItem *child : root->childItems())
        n += shownNamed(child, name);
    return n;
}

// In scene coordinates, which are the window's own and so can be passed to click() as they are.
QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}
} // namespace

// Clicks in an activated window, delivered through the window system, on what lies above the bubble
// view: each reaches its own control, and none reaches the sphere below. At the desktop's three set-ups.
class TestBubbleInput : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    // Declared after the simulator, so it is destroyed before it if the fixture goes with both
    // still alive.
    std::unique_ptr<qv::main> app;
    // Not owned here: install() makes the application the parent.
    WatchedDialogs *dialogs = nullptr;

    BubbleController *bubble() const { return app->bubble(); }
    QQuickWindow *window() const { return app->window(); }
    PanoramaScreen *screen() const
    {
        // Null while another kind of screen is active, hence the null check in the waits that use
        // it.
        return qobject_cast<PanoramaScreen *>(AppUnderTest::activeScreen(app.get()));
    }
    SlideMenuRight *toolDrawer() const { return app->rootView()->sliderMenuRight(); }

    // The settings must be in place before the app is constructed, and the dialogs too. The waits
    // return from this helper alone when they fail, not from the test that called it.
    void startApp(Kind device, int dpi, QSize size)
    {
        DynamicConfig::instance()->resetForTests();
        AppUnderTest::pointAt(*sim, size);
        AppSettings::current().device = device;
        AppSettings::current().dpi = dpi;
        dialogs = WatchedDialogs::install();
        app = std::make_unique<qv::main>();
        QTRY_VERIFY_WITH_TIMEOUT(app->rootView() && app->rootView()->isBuilt(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().active, kWait);
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    // Waits for the answer to the labels request too, so that a tap's point request comes after it.
    void openBubbleView()
    {
        ScannerData &data = DynamicConfig::instance()->scannerData();
        // A placeholder that stands in the data before the view opens. The wait below ends when
        // the field has been emptied, which shows that the exchange on opening is through.
        data.qvs.point = QvsPoint{true, "not", "an", "answer"};
        data.lastScan = true;
        GlobalEventDispatcher::instance()->dispatchEvent("changeNavigatorScreen",
                                                         QVariantMap{{"toScreen", "panoramaScreen"}});
        QTRY_VERIFY_WITH_TIMEOUT(bubble()->isPanoramaShown(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!data.qvs.point, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(screen() && screen()->toolButton()->isVisible(), kWait);
    }
    void click(QPoint at) { QTest::mouseClick(window(), Qt::LeftButton, {}, at); }
    // With the header's button and the drawer's, as the operator does.
    void chooseTool(const QString &order)
    {
        click(centreOf(screen()->toolButton()));
        // Open is not enough: the drawer slides in from the right, and a click aimed at a moving
        // button would miss. The wait lasts until its right edge is within the window, with half a
        // pixel for rounding.
        QTRY_VERIFY_WITH_TIMEOUT(toolDrawer()->isOpen() &&
                                     toolDrawer()->x() + toolDrawer()->width() <= window()->width() + 0.5,
                                 kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!toolDrawer()->buttons().isEmpty(), kWait);
        // An order that matches no button leads to no click, and the wait for the current tool
        // below then fails.
        for (Button *tool : toolDrawer()->buttons()) {
            if (tool->label() != order)
                continue;
            // The drawer shows the icons only: the texts start at its edge.
            const QPointF icon =
                toolDrawer()->mapToScene(QPointF(toolDrawer()->width() / 2, tool->y() + tool->height() / 2));
            click(icon.toPoint());
            break; // the choice rebuilds the drawer's buttons
        }
        QTRY_COMPARE_WITH_TIMEOUT(bubble()->currentTool(), order, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!toolDrawer()->isOpen(), kWait);
    }
    // A point of the sphere in the view's lower half, clear of the header and the drawers.
    QPoint sphereAt(double xShare, double yShare) const
    {
        // The shares run from 0 to 1 over the view: on a view 540 wide and 960 high, (0.4, 0.6) is
        // the point (216, 576) from its top-left corner.
        QQuickItem *view = bubble()->view3D();
        return view->mapToScene(QPointF(view->width() * xShare, view->height() * yShare)).toPoint();
    }
    // Makes the row's name fit for a picture's name: "phone at scale 1" becomes
    // "phone-at-scale-1".
    QString setUpName() const { return QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-'); }

    static void setUps()
    {
        QTest::addColumn<Kind>("device");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        // The two phone rows share one window size and differ in dpi alone: 163 is half of 326,
        // and the scale halves with it.
        QTest::newRow("phone at scale 0.5") << Kind::Phone << 163 << QSize(540, 960);
        QTest::newRow("phone at scale 1") << Kind::Phone << 326 << QSize(540, 960);
        QTest::newRow("tablet") << Kind::Tablet << 264 << QSize(768, 1024);
    }

private Q_SLOTS:
    void initTestCase()
    {
        sim = std::make_unique<ScannerSimulator>(SimulatorOptions{});
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    }
    // Runs after every data row, also a failed one, so the next startApp finds no app left.
    void cleanup() { app.reset(); }
    void cleanupTestCase() { sim.reset(); }

    void headerButtonsTakeClicksOnTheirOwnIcons_data() { setUps(); }
    void headerButtonsTakeClicksOnTheirOwnIcons()
    {
        QFETCH(Kind, device);
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        startApp(device, dpi, size);
        openBubbleView();
        chooseTool("Distance");
        click(sphereAt(0.4, 0.6));
        // Waits for the scanner's answer as well; with the request still open, the undo below
        // would meet an unfinished point.
        QTRY_VERIFY_WITH_TIMEOUT(bubble()->hotspots().size() == 1 && !bubble()->isPointPending(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(screen()->undoButton()->isVisible(), kWait);
        QVERIFY(AppUnderTest::shot(window(), "bubble-header-" + setUpName()));

        // The middle of the undo icon takes back the point and leaves the drawer closed.
        click(centreOf(screen()->undoButton()));
        QTRY_COMPARE_WITH_TIMEOUT(bubble()->hotspots().size(), 0, kWait);
        // Nothing happens that could be polled for, so the test gives a wrongly opened drawer some
        // time to show itself.
        QTest::qWait(100);
        QVERIFY(!toolDrawer()->isOpen());
        QVERIFY(!screen()->undoButton()->isVisible());

        // And the tool icon beside it opens the drawer, as before.
        click(centreOf(screen()->toolButton()));
        QTRY_VERIFY_WITH_TIMEOUT(toolDrawer()->isOpen(), kWait);
    }

    void pressesAboveTheViewNeverReachIt_data() { setUps(); }
    void pressesAboveTheViewNeverReachIt()
    {
        QFETCH(Kind, device);
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        startApp(device, dpi, size);
        openBubbleView();

        // Under "Mark": the clicks on the label dialog are the dialog's alone. The scanner may hold labels
        // of earlier runs.
        chooseTool("Mark");
        // The base for the count after the dialog: with 2 labels stored by earlier rows, 3 are
        // expected.
        const qsizetype stored = bubble()->labels().size();
        const QPoint spot = sphereAt(0.5, 0.7);
        // Picked before the click, while the view stands as the click will find it. The pick takes
        // the view's own coordinates, hence the mapping back from the scene; its u and v give the
        // angles that the new label must carry.
        const auto expected =
            bubble()->sceneView()->pick(bubble()->view3D()->mapFromScene(spot), bubble()->view3D()->size());
        QVERIFY(expected);
        click(spot);
        QTRY_VERIFY_WITH_TIMEOUT(findShown(window()->contentItem(), "alertField"), kWait);
        // Keys go to the item with the focus, so typing must wait for it.
        QTRY_VERIFY(findShown(window()->contentItem(), "alertField")->hasActiveFocus());
        QQuickItem *card = findShown(window()->contentItem(), "alertCard");
        // 20 units above the card's top edge, at half its width.
        click(card->mapToScene(QPointF(card->width() / 2, -20)).toPoint()); // the dimmed area beside it
        click(centreOf(card));
        QTest::qWait(200);
        // Still exactly one dialog: the two clicks neither closed it nor set a second label on the
        // sphere.
        QCOMPARE(shownNamed(window()->contentItem(), "alert"), 1);
        for (const QChar c : QStringLiteral("Door"))
            QTest::keyClick(window(), c.toLatin1());
        QVERIFY(AppUnderTest::shot(window(), "bubble-label-dialog-" + setUpName()));
        click(centreOf(findShown(window()->contentItem(), "dialogButton_1")));
        QTRY_COMPARE_WITH_TIMEOUT(bubble()->labels().size(), stored + 1, kWait);
        QTest::qWait(200);
        QCOMPARE(shownNamed(window()->contentItem(), "alert"), 0);
        const LabelEntry &label = bubble()->labels().last();
        QCOMPARE(label.name, QStringLiteral("Door"));
        const auto angles = BubbleAngles::twoFace(expected->u, expected->v);
        QCOMPARE(label.azimuth, angles.azimuth);
        QCOMPARE(label.elevation, angles.elevation);

        // Under "Distance": neither an alert nor a toast over the sphere passes a click on.
        chooseTool("Distance");
        QQuickItem *toast = findShown(dialogs->layer(), "toast");
        // Choosing the tool must already have put up the toast; without one the next click would
        // prove nothing.
        QVERIFY(toast);
        click(centreOf(toast));
        // "OK" is the first of the other labels, so its button is dialogButton_1.
        NativeDialogs::instance()->showAlert(4242, "Title", "Message", "Cancel", {"OK"});
        QTRY_VERIFY_WITH_TIMEOUT(findShown(dialogs->layer(), "dialogButton_1"), kWait);
        click(centreOf(findShown(dialogs->layer(), "dialogButton_1")));
        QTRY_COMPARE_WITH_TIMEOUT(shownNamed(dialogs->layer(), "alert"), 0, kWait);

        // Nor does the header's background, nor the open tool drawer.
        click(centreOf(screen()->header()) + QPoint(0, int(screen()->header()->height() / 4)));
        click(centreOf(screen()->toolButton()));
        QTRY_VERIFY_WITH_TIMEOUT(toolDrawer()->isOpen(), kWait);
        // Half the drawer's width and 10 units above its bottom edge.
        click(toolDrawer()
                  ->mapToScene(QPointF(toolDrawer()->width() / 2, toolDrawer()->height() - 10))
                  .toPoint());
        QTest::qWait(300);
        // One check for all the clicks since the tool was chosen: a single one passed on would
        // have left a point or an open request.
        QCOMPARE(bubble()->hotspots().size(), 0);
        QVERIFY(!bubble()->isPointPending());
        click(centreOf(screen()->toolButton()));
        QTRY_VERIFY_WITH_TIMEOUT(!toolDrawer()->isOpen(), kWait);

        // The sphere itself still takes its taps.
        click(sphereAt(0.4, 0.6));
        // The counterpart to the zeros above: with the same tool a click on the bare sphere does
        // set a point, so they did not come from a view that takes no input.
        QTRY_COMPARE_WITH_TIMEOUT(bubble()->hotspots().size(), 1, kWait);
    }

    // Undo of a label the scanner stored before this visit names it and waits for the answer.
    void undoOfAStoredLabelNamesIt_data() { setUps(); }
    void undoOfAStoredLabelNamesIt()
    {
        QFETCH(Kind, device);
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        startApp(device, dpi, size);
        openBubbleView();
        const ScannerData &data = DynamicConfig::instance()->scannerData();
        // Goes straight into the simulator's model after the view has read its labels. The view
        // must therefore be closed and opened again to learn of it.
        sim->model()->addLabel(data.picUrl, data.picLabel, "Pillar", 40, 100, "40.00", "100.00");
        GlobalEventDispatcher::instance()->dispatchEvent("changeNavigatorScreen",
                                                         QVariantMap{{"toScreen", "mainMenu"}});
        QTRY_VERIFY_WITH_TIMEOUT(!bubble()->isPanoramaShown(), kWait);
        openBubbleView();
        // It must be the last one, since that is the label undo is expected to name.
        QTRY_VERIFY_WITH_TIMEOUT(!bubble()->labels().isEmpty() && bubble()->labels().last().name == "Pillar",
                                 kWait);
        const qsizetype stored = bubble()->labels().size();
        chooseTool("Mark");
        QTRY_VERIFY_WITH_TIMEOUT(screen()->undoButton()->isVisible(), kWait);
        click(centreOf(screen()->undoButton()));
        // The recorded labels leave out the cancel label, so this resolves to dialogButton_0.
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->button("Cancel"), kWait);
        QCOMPARE(dialogs->alerts.last().message, QStringLiteral("Pillar"));
        QVERIFY(!toolDrawer()->isOpen());
        QVERIFY(AppUnderTest::shot(window(), "bubble-delete-label-" + setUpName()));
        click(centreOf(dialogs->button("Cancel")));
        QTRY_COMPARE_WITH_TIMEOUT(shownNamed(dialogs->layer(), "alert"), 0, kWait);
        // Cancelling leaves the label in the view and, on the next line, in the scanner; both
        // sides must hold the same number.
        QCOMPARE(bubble()->labels().size(), stored);
        QCOMPARE(sim->model()->labels(data.picUrl, data.picLabel).size(), stored);
    }
};

QTEST_MAIN(TestBubbleInput)
#include "tst_BubbleInput.moc"
