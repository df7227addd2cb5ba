/*
 * Checks the rule that decides the slide direction from a stack of screens left behind. A data row
 * lists the screens shown in order; the test replays them through change() and compares the last
 * direction and the remaining stack. No real screens are involved, just their ids.
 */
#include "kit/SlidingStackTransition.h"

#include <QtTest>

using Direction = SlidingStackTransition::Direction;
// Lets the direction be stored as a column value and fetched again by type.
Q_DECLARE_METATYPE(SlidingStackTransition::Direction)

// Which way each screen change slides, and what the stack holds afterwards.
class SlidingStackTransitionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void directionFromStack_data();
    void directionFromStack();
};

void SlidingStackTransitionTest::directionFromStack_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<Direction>("lastDirection");
    QTest::addColumn<QStringList>("stack");

    QTest::newRow("first screen at once") << QStringList{"a"} << Direction::None << QStringList{};
    QTest::newRow("new screen from the right")
        << QStringList{"a", "b"} << Direction::FromRight << QStringList{"a"};
    QTest::newRow("back to the first from the left")
        << QStringList{"a", "b", "a"} << Direction::FromLeft << QStringList{};
    // After a, b, c the stack is a, b. Going to a finds it at the bottom and cuts from there on,
    // which leaves nothing.
    QTest::newRow("back over two cuts both")
        << QStringList{"a", "b", "c", "a"} << Direction::FromLeft << QStringList{};
    // The stack is again a, b, but b is found at the top, so only b is cut and a stays.
    QTest::newRow("back one keeps the one below")
        << QStringList{"a", "b", "c", "b"} << Direction::FromLeft << QStringList{"a"};
    QTest::newRow("revisit after going back is new again")
        << QStringList{"a", "b", "a", "b"} << Direction::FromRight << QStringList{"a"};
    QTest::newRow("settings via home: home comes back from the left")
        << QStringList{"mainMenu", "settingsScreen", "mainMenu"} << Direction::FromLeft << QStringList{};
}

void SlidingStackTransitionTest::directionFromStack()
{
    QFETCH(QStringList, shown);
    QFETCH(Direction, lastDirection);
    QFETCH(QStringList, stack);

    SlidingStackTransition transition;
    // Starts out unset: the first change has no screen to leave, so it neither slides nor puts
    // anything on the stack.
    QString active;
    Direction direction = Direction::None;
    for (const QString &id : shown) {
        direction = transition.change(active, id);
        active = id;
    }
    QCOMPARE(direction, lastDirection);
    QCOMPARE(transition.stack(), stack);
}

QTEST_GUILESS_MAIN(SlidingStackTransitionTest)
#include "tst_SlidingStackTransition.moc"
