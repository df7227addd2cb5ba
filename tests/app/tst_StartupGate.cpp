/*
 * Feeds sequences of slot numbers to a fresh StartupGate and checks what each call of open
 * returns. The gate may pass once, at the arrival that completes slots 0, 1 and 2 in whatever
 * order.
 */
#include "app/StartupGate.h"

#include <QtTest>

using Slots = QList<int>;

class TestStartupGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesOnceOnTheLastSlot_data()
    {
        QTest::addColumn<Slots>("arrivals");
        QTest::addColumn<int>("passesAt"); // index into arrivals, -1: never
        // In the row names, slot 0 is the bundles, 1 the network and 2 the context.
        QTest::newRow("network, bundles, context") << Slots{1, 0, 2} << 2;
        QTest::newRow("network, context, bundles") << Slots{1, 2, 0} << 2;
        QTest::newRow("bundles before the network") << Slots{0, 1, 2} << 2;
        QTest::newRow("network last") << Slots{0, 2, 1} << 2;
        QTest::newRow("repeated slot does not count twice") << Slots{1, 1, 0, 0, 2} << 4;
        QTest::newRow("later notices pass nothing") << Slots{1, 0, 2, 2, 0, 1} << 2;
        QTest::newRow("no GPU context") << Slots{1, 0, 0} << -1;
        QTest::newRow("no network module") << Slots{0, 2} << -1;
    }
    void passesOnceOnTheLastSlot()
    {
        QFETCH(Slots, arrivals);
        QFETCH(int, passesAt);
        StartupGate gate;
        // With passesAt at -1 the right side is false for every index, so no call may pass.
        for (int i = 0; i < arrivals.size(); ++i)
            QCOMPARE(gate.open(StartupGate::Slot(arrivals[i])), i == passesAt);
    }
};

QTEST_GUILESS_MAIN(TestStartupGate)
#include "tst_StartupGate.moc"
