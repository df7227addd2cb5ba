/*
 * Tests the order queue without a connection: a sequence is started, orders are taken one at a
 * time, and an advance releases the next step. The helper walks that loop to its end and collects
 * the progress values, which the first two tests compare with fixed lists. The others call the
 * steps singly to pin when an advance is due, what a new request replaces, and what stopWaiting()
 * and clear() leave behind.
 */
#include "network/OrderSequencePlayer.h"

#include <QtTest>

namespace
{
// Plays the whole sequence, one advance per step, and gives the progress of each step.
QList<int> progressOfEveryStep(OrderSequencePlayer &player, QStringList *written = nullptr)
{
    QList<int> progress;
    for (;;) {
        // Progress is read before the order is taken, so n orders give n + 1 values: 0 first, and
        // 100 just before takeNextOrder() returns nothing and ends the loop. A sequence that
        // reports no progress adds nothing to the list.
        if (auto p = player.progress())
            progress << *p;
        const auto order = player.takeNextOrder();
        if (!order)
            break;
        if (written)
            *written << *order;
        if (!player.takeAdvance())
            break;
    }
    return progress;
}
} // namespace

class TestOrderSequencePlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progressOfASixteenOrderSequence()
    {
        OrderSequencePlayer player;
        QStringList orders;
        for (int i = 1; i <= 16; ++i)
            orders << QString("order%1").arg(i);
        player.start(orders);
        QStringList written;
        // The value is the share of orders already taken: 1 of 16 is 6.25 and reads 6, 2 of 16 is
        // 12.5 and reads 13.
        QCOMPARE(progressOfEveryStep(player, &written),
                 QList<int>({0, 6, 13, 19, 25, 31, 38, 44, 50, 56, 63, 69, 75, 81, 88, 94, 100}));
        QCOMPARE(written, orders);
        // Walking past the last order leaves the player idle, ready for the next start().
        QVERIFY(player.orderSequence().isEmpty());
        QCOMPARE(player.currentOrder(), 0);
        QVERIFY(!player.orderSent());
    }

    void progressBySequence_data()
    {
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QList<int>>("progress");
        QTest::newRow("scan") << QStringList{"startScan"} << QList<int>{};
        QTest::newRow("pause") << QStringList{"pauseScan"} << QList<int>{};
        // One startScan anywhere in the list hides the progress of the whole sequence. The name
        // has to match in full, as startScanArea below shows.
        QTest::newRow("scan among others") << QStringList{"getStatus", "startScan"} << QList<int>{};
        QTest::newRow("area scan reports progress") << QStringList{"startScanArea"} << QList<int>{0, 100};
        QTest::newRow("three orders round halves up")
            << QStringList{"a", "b", "c"} << QList<int>{0, 33, 67, 100};
        // Halves go up: 1 of 8 is 12.5 and gives 13, 3 of 8 is 37.5 and gives 38.
        QTest::newRow("eight orders") << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}
                                      << QList<int>{0, 13, 25, 38, 50, 63, 75, 88, 100};
        QTest::newRow("empty request is done at once") << QStringList{} << QList<int>{100};
        // The empty name comes back as an optional that holds a value, so the loop does not take
        // it for the end.
        QTest::newRow("an empty order name is still a step")
            << QStringList{"", "a"} << QList<int>{0, 50, 100};
    }
    void progressBySequence()
    {
        QFETCH(QStringList, orders);
        QFETCH(QList<int>, progress);
        OrderSequencePlayer player;
        player.start(orders);
        QCOMPARE(progressOfEveryStep(player), progress);
    }

    void advanceIsTakenOncePerWrittenOrder()
    {
        OrderSequencePlayer player;
        QVERIFY(!player.takeAdvance());
        player.start({"a", "b"});
        QCOMPARE(player.takeNextOrder(), std::optional<QString>("a"));
        QVERIFY(player.takeAdvance());
        QVERIFY(!player.takeAdvance()); // a second message before the next order releases nothing
    }

    void aNewRequestReplacesTheSequenceInFlight()
    {
        OrderSequencePlayer player;
        player.start({"a", "b", "c"});
        QCOMPARE(player.takeNextOrder(), std::optional<QString>("a"));
        player.start({"x", "y"});
        QCOMPARE(player.progress(), 0);
        // The first order of the new sequence needs no advance, although the one for "a" is still
        // outstanding.
        QCOMPARE(player.takeNextOrder(), std::optional<QString>("x"));
        // The answer still due to "a" releases "y".
        QVERIFY(player.takeAdvance());
        QCOMPARE(player.takeNextOrder(), std::optional<QString>("y"));
    }

    void clearAndStopWaiting()
    {
        OrderSequencePlayer player;
        player.start({"a", "b"});
        player.takeNextOrder();
        player.stopWaiting();
        QVERIFY(!player.takeAdvance());
        // stopWaiting() drops the advance that was due but keeps the position; only clear() sets
        // list and position back.
        QCOMPARE(player.currentOrder(), 1);
        player.clear();
        QVERIFY(player.orderSequence().isEmpty());
        QCOMPARE(player.currentOrder(), 0);
    }
};

QTEST_GUILESS_MAIN(TestOrderSequencePlayer)
#include "tst_OrderSequencePlayer.moc"
