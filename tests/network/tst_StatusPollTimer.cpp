#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "network/StatusPollTimer.h"
#include "support/LinkFixture.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

class TestStatusPollTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pollsOnlyWhileIdle()
    {
        bool idle = false;
        int asked = 0; // once a tick
        StatusPollTimer timer([&] {
            ++asked;
            return idle;
        });
        timer.setInterval(5);
        QSignalSpy polls(&timer, &StatusPollTimer::pollDue);
        timer.start();
        QTRY_VERIFY(asked >= 3); // several ticks while a sequence is in flight
        QCOMPARE(polls.size(), 0);
        idle = true;
        QTRY_VERIFY(polls.size() >= 2);
        timer.stop();
        QVERIFY(!timer.isRunning());
    }

    void theLinkPollsOnlyWhileNoSequenceIsInFlight()
    {
        StatusPollTimer::defaultIntervalMs = 30;
        const auto restore =
            qScopeGuard([] { StatusPollTimer::defaultIntervalMs = StatusPollTimer::kIntervalMs; });
        LinkFixture link;
        QVERIFY(link.started());
        link.connectLink();
        QTRY_VERIFY(link.data().active && link.data().orderSequence.isEmpty());
        const int afterConnect = int(link.lines().count("userstatus -all"));
        QTRY_VERIFY(link.lines().count("userstatus -all") >= afterConnect + 2);

        // An order that is never answered keeps the sequence in flight: the poll falls silent. The
        // scanner answers nothing now, so no late answer to a poll can release the sequence either.
        link.sim().faults()->silenceReplies({}, -1);
        BusRequests::sendOrderSequence({"getStatus"});
        QTRY_COMPARE(link.lines().last(), QString("status"));
        const qsizetype silenced = link.lines().size();
        auto *poll = link.link().findChild<StatusPollTimer *>();
        QVERIFY(poll && poll->findChild<QTimer *>());
        QSignalSpy ticks(poll->findChild<QTimer *>(), &QTimer::timeout);
        QSignalSpy polls(poll, &StatusPollTimer::pollDue);
        QTRY_VERIFY(ticks.size() >= 3);
        QCOMPARE(polls.size(), 0);
        QCOMPARE(link.lines().size(), silenced);
    }
};

QTEST_GUILESS_MAIN(TestStatusPollTimer)
#include "tst_StatusPollTimer.moc"
