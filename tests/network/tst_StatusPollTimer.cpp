#include "controllers/GlobalEventDispatcher.h"
#include "network/StatusPollTimer.h"
#include "support/LinkFixture.h"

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

    void theLinkPollsOnlyWhileNoSequenceIsInFlight()
    {
        StatusPollTimer::defaultIntervalMs = 30;
        LinkFixture link;
        QVERIFY(link.started());
        link.connectLink();
        QTRY_VERIFY(link.data().active && link.data().orderSequence.isEmpty());
        const int afterConnect = int(link.lines().count("userstatus -all"));
        QTRY_VERIFY(link.lines().count("userstatus -all") >= afterConnect + 2);

        // An order that is never answered keeps the sequence in flight: the poll falls silent. The
        // scanner answers nothing now, so no late answer to a poll can release the sequence either.
        link.sim().faults()->silenceReplies({}, -1);
        QVariantMap request{{"orderSequnce", QStringList{"getStatus"}}};
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, request);
        QTRY_COMPARE(link.lines().last(), QString("status"));
        const qsizetype silenced = link.lines().size();
        QTest::qWait(200);
        QCOMPARE(link.lines().size(), silenced);
        StatusPollTimer::defaultIntervalMs = StatusPollTimer::kIntervalMs;
    }
};

QTEST_GUILESS_MAIN(TestStatusPollTimer)
#include "tst_StatusPollTimer.moc"
