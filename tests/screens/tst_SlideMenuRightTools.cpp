/*
 * Checks the drawer's tool list without any buttons: tap() answers whether the drawer should close
 * and moves the mark, and reset() puts the mark back on "Move".
 */
#include "screens/SlideMenuRightTools.h"

#include <QtTest>

namespace
{
// A list, so that a missing or a second mark fails the comparison.
QStringList marked(const SlideMenuRightTools &tools)
{
    QStringList orders;
    for (const SlideMenuRightTool &tool : tools.tools()) {
        if (tool.selected)
            orders << tool.order;
    }
    return orders;
}
} // namespace

class TestSlideMenuRightTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taps_data()
    {
        QTest::addColumn<QStringList>("taps");
        // The answer of tap() for each order, in the same sequence.
        QTest::addColumn<QList<bool>>("closes");
        QTest::addColumn<QString>("markedAfter");
        QTest::newRow("start") << QStringList{} << QList<bool>{} << "Move";
        QTest::newRow("zoom in three times keeps the marks")
            << QStringList{"ZoomIn", "ZoomIn", "ZoomIn"} << QList<bool>{false, false, false} << "Move";
        // "Mark" closes and takes the mark; the zoom after it does neither.
        QTest::newRow("zoom out after mark")
            << QStringList{"Mark", "ZoomOut"} << QList<bool>{true, false} << "Mark";
        QTest::newRow("distance") << QStringList{"Distance"} << QList<bool>{true} << "Distance";
        // "Move" closes the drawer as well, although it is the tool marked at the start.
        QTest::newRow("area zoom then move")
            << QStringList{"AreaZoom", "Move"} << QList<bool>{true, true} << "Move";
        // A word that is no tool leaves the mark alone and keeps the drawer open.
        QTest::newRow("unknown word") << QStringList{"Spin"} << QList<bool>{false} << "Move";
    }

    void taps()
    {
        QFETCH(QStringList, taps);
        QFETCH(QList<bool>, closes);
        QFETCH(QString, markedAfter);
        SlideMenuRightTools tools;
        QList<bool> got;
        for (const QString &order : taps)
            got << tools.tap(order);
        QCOMPARE(got, closes);
        QCOMPARE(marked(tools), QStringList{markedAfter});
    }

    void resetMarksMoveAgain()
    {
        SlideMenuRightTools tools;
        tools.tap("Mark");
        tools.reset();
        QCOMPARE(marked(tools), QStringList{"Move"});
    }
};

QTEST_GUILESS_MAIN(TestSlideMenuRightTools)
#include "tst_SlideMenuRightTools.moc"
