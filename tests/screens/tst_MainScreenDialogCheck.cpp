/*
 * Puts message boxes into the shared scanner model and counts the DIALOG_SHOW_DIALOG events that
 * MainScreenDialogCheck sends for them. checkDialog() looks at the model at once, schedule() after
 * DELAY_SECONDS, and both ask for a dialog just when a box is present and still active.
 */
#include "screens/MainScreenDialogCheck.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/KitTime.h"

#include <QElapsedTimer>
#include <QtTest>

class TestMainScreenDialogCheck : public QObject
{
    Q_OBJECT
    QList<MessageboxRecord> shown;
    ScannerData &model() { return DynamicConfig::instance()->scannerData(); }

private Q_SLOTS:
    void init()
    {
        // Clears a box left by the test or row before, which "no box yet" depends on.
        DynamicConfig::instance()->resetForTests();
        shown.clear();
        GlobalEventDispatcher::instance()->addEventListener(
            GlobalEvent::DIALOG_SHOW_DIALOG, this, "show",
            [this](GlobalEvent &e) { shown << e.value("messagebox").value<MessageboxRecord>(); });
    }
    void cleanup() { GlobalEventDispatcher::instance()->removeAllListeners(this); }

    void onlyAStillActiveBoxComesBack_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("shownCount");
        QTest::newRow("no box yet") << false << false << 0;
        QTest::newRow("answered") << true << false << 0;
        QTest::newRow("waiting") << true << true << 1;
    }

    void onlyAStillActiveBoxComesBack()
    {
        QFETCH(bool, present);
        QFETCH(bool, active);
        if (present)
            model().messagebox =
                MessageboxRecord{"Error code: 7", "Door open",     "7",   {"retry", "send report"},
                                 {"retry"},       {"send report"}, active};
        MainScreenDialogCheck::checkDialog();
        // The event is sent inside checkDialog(), so the count is final here without any waiting.
        QTEST(int(shown.size()), "shownCount");
        if (!shown.isEmpty()) {
            QCOMPARE(shown.first().msg, QString("Door open"));
            QCOMPARE(shown.first().buttons, QStringList({"retry", "send report"}));
        }
    }

    void theScheduledCheckReadsTheModelWhenItRuns()
    {
        // Starts inactive and is made active after schedule(). A check that copied the box when it
        // was scheduled would show nothing.
        model().messagebox = MessageboxRecord{"Error code: 7", "Door open", "7", {"ok"}, {"ok"}, {}, false};
        QElapsedTimer clock;
        // Started before schedule(), so the measured time covers the whole delay.
        clock.start();
        MainScreenDialogCheck::schedule();
        model().messagebox->active = true; // raised again after the schedule
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 3000);
        // The 5 ms allow for a timer that fires slightly early.
        QVERIFY(clock.elapsed() >= KitTime::ms(MainScreenDialogCheck::DELAY_SECONDS) - 5);
    }
};

QTEST_GUILESS_MAIN(TestMainScreenDialogCheck)
#include "tst_MainScreenDialogCheck.moc"
