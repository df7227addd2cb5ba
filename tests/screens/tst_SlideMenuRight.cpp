/*
 * Puts the drawer on a real stage beside a navigator and checks where the two slide, which tool is
 * marked and which orders reach the tool record. A new stage, drawer and set of recorded values is
 * built before each test, and a test then opens the drawer, taps buttons by label and waits until
 * no tween is left on the drawer or the navigator. The open flag can change later than the tweens
 * end, so it is polled on its own where closing is checked.
 */
#include "screens/SlideMenuRight.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/KitTime.h"
#include "kit/Tween.h"
#include "support/ui/BubbleToolsRecord.h"
#include "support/ui/DrawerStage.h"

#include <QtTest>

#include <memory>

namespace
{
constexpr double kClock = 0.2;
constexpr double kWidth = 150;

// Gives a list and not one label, so that a comparison with a single name also fails when no tool
// or two tools are selected.
QStringList marked(const SlideMenuRight &drawer)
{
    QStringList orders;
    for (Button *button : drawer.buttons()) {
        if (button->isSelected())
            orders << button->label();
    }
    return orders;
}
} // namespace

class TestSlideMenuRight : public QObject
{
    Q_OBJECT
    std::unique_ptr<DrawerStage> stage;
    // Lives in the tree under stage->root and is set anew by init(); it must not be used once
    // cleanup() has reset the stage.
    SlideMenuRight *drawer = nullptr;
    BubbleToolsRecord tools;
    // One entry per raised order, in the order of the taps: true if the navigator was already
    // sliding at that moment.
    QList<bool> closingWhenRaised;

    // Triggers the first button with this label. QFAIL returns from this helper only, so the
    // calling test runs on with its failure recorded.
    void tap(const QString &order)
    {
        for (Button *button : drawer->buttons()) {
            if (button->label() == order) {
                button->trigger();
                return;
            }
        }
        QFAIL(qPrintable("no tool " + order));
    }
    // Both items must be at rest, because opening and closing move the navigator along with the
    // drawer.
    void waitSettled()
    {
        QTRY_VERIFY_WITH_TIMEOUT(
            Tween::tweensOf(drawer).isEmpty() && Tween::tweensOf(stage->navigator).isEmpty(), 2000);
    }
    void openAndSettle()
    {
        drawer->show();
        waitSettled();
    }

private Q_SLOTS:
    void initTestCase() { KitTime::setFactor(kClock); }

    void init()
    {
        // The configuration is one shared instance, so a scale set by one test would otherwise
        // reach the next drawer.
        DynamicConfig::instance()->resetForTests();
        stage = std::make_unique<DrawerStage>();
        drawer = addChild(stage->root.get(),
                          new SlideMenuRight(stage->navigator, SlideMenuRight::EAST, true, stage->navigator));
        drawer->setSize({kWidth, DrawerStage::HEIGHT});
        // The closed position is just past the right edge; opening brings x down by kWidth, that
        // is by 150.
        drawer->setX(DrawerStage::WIDTH);
        drawer->ensureInitialized();
        tools.orders.clear();
        closingWhenRaised.clear();
        // The tween has to be sampled while the order is being raised; after the tap returns, the
        // test could no longer tell which came first.
        tools.onOrder = [this] { closingWhenRaised << !Tween::tweensOf(stage->navigator).isEmpty(); };
        drawer->setBubbleTools(&tools);
        QVERIFY(stage->showAndSettle("panoramaScreen"));
    }

    void cleanup()
    {
        GlobalEventDispatcher::instance()->removeAllListeners(this);
        stage.reset();
    }

    void toolsAreSpacedByTheScaledGap_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("phone at the desktop's scale") << 0.5;
        QTest::newRow("tablet") << 1.0;
    }

    void toolsAreSpacedByTheScaledGap()
    {
        QFETCH(double, scale);
        DynamicConfig::instance()->setValue("scale", scale);
        drawer->resetButton(); // rebuilt at the new scale
        // This local hides the member of the same name: here tools are the buttons, not the
        // record.
        const QList<Button *> tools = drawer->buttons();
        QCOMPARE(tools.size(), qsizetype(6));
        QVERIFY(tools.first()->y() >= 20 * scale);
        // The gap runs from the bottom of one button to the top of the next: 10 at scale 0.5 and
        // 20 at scale 1.0.
        for (qsizetype i = 1; i < tools.size(); ++i)
            QCOMPARE(tools[i]->y() - (tools[i - 1]->y() + tools[i - 1]->height()), 20 * scale);
    }

    void opensOverTheRightEdgeAndClosesBack()
    {
        QVERIFY(!drawer->isVisible());
        QCOMPARE(marked(*drawer), QStringList{"Move"});
        openAndSettle();
        QVERIFY(drawer->_open);
        QCOMPARE(drawer->x(), DrawerStage::WIDTH - kWidth);
        QCOMPARE(stage->navigator->x(), -kWidth);

        drawer->hide();
        QVERIFY(drawer->_open); // the bubble view still keeps touches left of the drawer
        QTRY_VERIFY_WITH_TIMEOUT(!drawer->_open, 1000);
        waitSettled();
        QCOMPARE(drawer->x(), DrawerStage::WIDTH);
        QCOMPARE(stage->navigator->x(), 0.0);
        QVERIFY(!drawer->isVisible());
    }

    void aShowRightAfterAHideKeepsTheDrawerOpen()
    {
        openAndSettle();
        drawer->hide();
        // Comes while the open flag from before is still set, so a clearing that hide() has put
        // off must not take effect any more.
        drawer->show();
        waitSettled();
        // Three times the delay leaves room for a late clearing to show itself before the flag is
        // checked.
        QTest::qWait(KitTime::ms(SlideMenuRight::OPEN_FLAG_DELAY_SECONDS) * 3);
        QVERIFY(drawer->_open);
        QVERIFY(drawer->isVisible());
    }

    void toolTaps_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("markedAfter");
        QTest::addColumn<bool>("openAfter");
        QTest::addColumn<QList<bool>>("closing");
        // Zooming leaves the drawer open and Move marked, so the three taps need no reopening in
        // between.
        QTest::newRow("zoom in three times") << QStringList{"ZoomIn", "ZoomIn", "ZoomIn"} << "Move" << true
                                             << QList<bool>{false, false, false};
        QTest::newRow("zoom out") << QStringList{"ZoomOut"} << "Move" << true << QList<bool>{false};
        // For a tool that closes the drawer, the slide back has begun before its order is raised,
        // hence true.
        QTest::newRow("distance closes and is marked")
            << QStringList{"Distance"} << "Distance" << false << QList<bool>{true};
        QTest::newRow("mark") << QStringList{"Mark"} << "Mark" << false << QList<bool>{true};
        QTest::newRow("area zoom") << QStringList{"AreaZoom"} << "AreaZoom" << false << QList<bool>{true};
    }

    void toolTaps()
    {
        QFETCH(QStringList, taps);
        QFETCH(bool, openAfter);
        openAndSettle();
        for (const QString &order : taps)
            tap(order);
        waitSettled();
        QCOMPARE(tools.orders, taps);
        QTEST(closingWhenRaised, "closing");
        QFETCH(QString, markedAfter);
        QCOMPARE(marked(*drawer), QStringList{markedAfter});
        QTRY_COMPARE_WITH_TIMEOUT(drawer->isOpen(), openAfter, 1000);
        QCOMPARE(stage->navigator->activeScreenID(), QString("panoramaScreen"));
    }

    void leavingTheBubbleViewClosesTheDrawerAndResetMarksMove()
    {
        openAndSettle();
        tap("ZoomIn");
        tap("Mark");
        // Tapping Mark closed the drawer, so it is opened again to let the screen change be what
        // closes it.
        openAndSettle();
        QVERIFY(stage->showAndSettle("mainMenu"));
        waitSettled();
        QVERIFY(!drawer->isOpen());
        QCOMPARE(stage->navigator->x(), 0.0);

        drawer->resetButton(); // what each new bubble-view screen does when it gets the drawer
        QCOMPARE(marked(*drawer), QStringList{"Move"});
    }
};

QTEST_MAIN(TestSlideMenuRight)
#include "tst_SlideMenuRight.moc"
