/*
 * Drives a navigator through three plain screens and compares its list of requested ids after each
 * sequence. Tests call showScreen() or goBack() and then wait in settle(), because a slide ends
 * only while the event loop runs. One test leaves that wait out on purpose, to make a request in
 * mid-slide.
 */
#include "kit/KitTime.h"
#include "kit/Screen.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QtTest>

// The navigator's history: every id asked for, repeats included, and the unused walk back.
class ScreenNavigatorWithHistoryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { KitTime::setFactor(0.01); }
    void recordsEveryRequest();
    void goBack();
    void requestDuringSlideRecordedOnce();

private:
    // Runs the event loop until no slide is active and returns false after 2000 ms, so a stuck
    // slide fails the test instead of hanging it. Without a slide it returns true at once.
    static bool settle(ScreenNavigator &n)
    {
        return QTest::qWaitFor([&] { return !n.isTransitionActive(); }, 2000);
    }
    static void addScreens(ScreenNavigator &n)
    {
        for (const char *id : {"mainMenu", "settingsScreen", "helpScreen"})
            n.addScreen(QString::fromLatin1(id), ScreenNavigatorItem::of<Screen>());
    }
};

void ScreenNavigatorWithHistoryTest::recordsEveryRequest()
{
    ScreenNavigatorWithHistory navigator;
    addScreens(navigator);
    for (const char *id : {"mainMenu", "mainMenu", "settingsScreen", "nowhere"}) {
        // The expected warning must be announced before the call that logs it; Qt Test fails the
        // test if it never comes. QByteArray compares the text, not the pointers.
        if (QByteArray(id) == "nowhere")
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no screen registered"));
        navigator.showScreen(QString::fromLatin1(id));
        QVERIFY(settle(navigator));
    }
    // The extra parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(navigator._history, (QStringList{"mainMenu", "mainMenu", "settingsScreen", "nowhere"}));
    navigator.clearHistory();
    QVERIFY(navigator._history.isEmpty());
}

void ScreenNavigatorWithHistoryTest::goBack()
{
    ScreenNavigatorWithHistory navigator;
    addScreens(navigator);
    navigator.showScreen("mainMenu");
    QVERIFY(settle(navigator));
    QCOMPARE(navigator.goBack(), nullptr); // one id: nothing to go back to
    QCOMPARE(navigator._history, QStringList{"mainMenu"});

    navigator.showScreen("settingsScreen");
    QVERIFY(settle(navigator));
    navigator.showScreen("helpScreen");
    QVERIFY(settle(navigator));
    // Going back drops "helpScreen" and shows "settingsScreen" without adding it a second time, so
    // three ids become two.
    QVERIFY(navigator.goBack());
    QVERIFY(settle(navigator));
    QCOMPARE(navigator.activeScreenID(), QString("settingsScreen"));
    QCOMPARE(navigator._history, (QStringList{"mainMenu", "settingsScreen"}));
}

void ScreenNavigatorWithHistoryTest::requestDuringSlideRecordedOnce()
{
    ScreenNavigatorWithHistory navigator;
    addScreens(navigator);
    navigator.showScreen("mainMenu");
    QVERIFY(settle(navigator));
    navigator.showScreen("settingsScreen");
    // Confirms that the slide is still running; otherwise the next request would be an ordinary
    // one.
    QVERIFY(navigator.isTransitionActive());
    navigator.showScreen("helpScreen"); // kept until the slide has ended
    QTRY_COMPARE(navigator.activeScreenID(), QString("helpScreen"));
    // The active id alone doesn't show that the slide is over, so the history is read only after
    // this wait.
    QVERIFY(settle(navigator));
    QCOMPARE(navigator._history, (QStringList{"mainMenu", "settingsScreen", "helpScreen"}));
}

QTEST_MAIN(ScreenNavigatorWithHistoryTest)
#include "tst_ScreenNavigatorWithHistory.moc"
