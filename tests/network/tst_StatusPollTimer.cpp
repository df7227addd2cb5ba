#include "network/StatusPollTimer.h"

#include <QSignalSpy>
#include <QtTest>

class TestStatusPollTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pollsOnlyWhileIdle()
    {
        bool idle = false;
        StatusPollTimer timer([&idle] { return idle; });
        timer.setInterval(5);
        QSignalSpy polls(&timer, &StatusPollTimer::pollDue);
        timer.start();
        QTest::qWait(40); // several ticks while a sequence is in flight
        QCOMPARE(polls.size(), 0);
        idle = true;
        QTRY_VERIFY(polls.size() >= 2);
        timer.stop();
        QVERIFY(!timer.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestStatusPollTimer)
#include "tst_StatusPollTimer.moc"
