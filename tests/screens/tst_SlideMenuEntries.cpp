/*
 * Checks the list behind the drawer on its own, without buttons or animation: which entries are
 * enabled, which one is marked, and whether a tap repeats the one before. Losing the connection
 * and getting it back are played through as calls to lockAllBut() and enableAll(), and marks are
 * set by label for a tap or by screen id for a shown screen. Each test or data row builds its own
 * list, because marks and the last tap are kept between calls.
 */
#include "screens/SlideMenuEntries.h"

#include "support/LocaleFixture.h"

#include <QtTest>

namespace
{
// Ids come out in entry order, so comparing the result checks the order as well as the set.
QStringList enabledScreens(const SlideMenuEntries &entries)
{
    QStringList ids;
    for (const SlideMenuEntry &entry : entries.entries()) {
        if (entry.enabled)
            ids << entry.screenId;
    }
    return ids;
}

QStringList selectedScreens(const SlideMenuEntries &entries)
{
    QStringList ids;
    for (const SlideMenuEntry &entry : entries.entries()) {
        if (entry.selected)
            ids << entry.screenId;
    }
    return ids;
}

QString labelOf(const SlideMenuEntries &entries, const QString &screenId)
{
    for (const SlideMenuEntry &entry : entries.entries()) {
        if (entry.screenId == screenId)
            return entry.label;
    }
    return QString();
}

// The screens that stay usable without a connection. The list doubles as the expected start state
// and as the argument to lockAllBut().
const QStringList kAble{"mainMenu", "bugreportScreen", "imprintScreen"};
// Ids are compared letter by letter, so "datamangerScreen" has to keep exactly this spelling.
const QStringList kAll{"mainMenu",        "panoramaScreen", "flatviewScreen", "datamangerScreen",
                       "bugreportScreen", "settingsScreen", "helpScreen",     "imprintScreen"};
} // namespace

class TestSlideMenuEntries : public QObject
{
    Q_OBJECT
    LocaleFixture texts;

private Q_SLOTS:

    void startsWithTheOfflineSetAndScannerMarkedInFourGroups()
    {
        SlideMenuEntries entries;
        QCOMPARE(enabledScreens(entries), kAble);
        QCOMPARE(selectedScreens(entries), QStringList{"mainMenu"});
        QStringList grouped;
        // Groups are numbered from 1, and the last number is included.
        for (int g = 1; g <= SlideMenuEntries::GROUPS; ++g) {
            for (const SlideMenuEntry &entry : entries.group(g))
                grouped << QString("%1:%2").arg(g).arg(entry.label);
        }
        QCOMPARE(grouped, QStringList({"1:Scanner", "1:Bubble View", "1:Flat View", "2:Data Manager",
                                       "2:Error Report", "3:Settings", "4:Help", "4:Imprint"}));
    }

    void connectionChanges_data()
    {
        QTest::addColumn<QString>("shownBefore");
        QTest::addColumn<QStringList>("steps"); // "lost:<active screen>" or "active"
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("selected");

        // The screen being shown is not among those left enabled, so no entry may carry the mark.
        QTest::newRow("lost on the bubble view marks nothing")
            << "panoramaScreen" << QStringList{"active", "lost:panoramaScreen"} << kAble << QStringList{};
        QTest::newRow("lost at home keeps home marked")
            << "mainMenu" << QStringList{"active", "lost:mainMenu"} << kAble << QStringList{"mainMenu"};
        QTest::newRow("lost on the imprint marks the imprint")
            << "imprintScreen" << QStringList{"lost:imprintScreen"} << kAble << QStringList{"imprintScreen"};
        // Nothing follows the colon, so lockAllBut() receives an empty screen id. Even the home
        // mark from before is then removed.
        QTest::newRow("lost before any screen marks nothing")
            << "mainMenu" << QStringList{"lost:"} << kAble << QStringList{};
        QTest::newRow("active keeps the marks")
            << "settingsScreen" << QStringList{"active"} << kAll << QStringList{"settingsScreen"};
        QTest::newRow("ready after a running scan unlocks all")
            << "mainMenu" << QStringList{"lost:mainMenu", "active"} << kAll << QStringList{"mainMenu"};
    }

    void connectionChanges()
    {
        QFETCH(QString, shownBefore);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, selected);

        SlideMenuEntries entries;
        // Sets the mark that the steps start from; enableAll() must leave it alone, while
        // lockAllBut() sets it anew.
        entries.selectScreen(shownBefore);
        for (const QString &step : steps) {
            // Any other step is a loss: section(':', 1) takes the text after the first colon, so
            // "lost:mainMenu" passes on "mainMenu".
            if (step == "active")
                entries.enableAll();
            else
                entries.lockAllBut(kAble, step.section(':', 1));
        }
        QCOMPARE(enabledScreens(entries), enabled);
        QCOMPARE(selectedScreens(entries), selected);
    }

    void aTapMarksOneEntryAndNamesItsScreen()
    {
        SlideMenuEntries entries;
        QCOMPARE(entries.selectLabel(labelOf(entries, "settingsScreen")), QString("settingsScreen"));
        QCOMPARE(selectedScreens(entries), QStringList{"settingsScreen"});
        // An unknown label gives back an empty id and also clears the earlier mark, so a failed
        // lookup does not leave the old entry selected.
        QCOMPARE(entries.selectLabel("no such entry"), QString());
        QCOMPARE(selectedScreens(entries), QStringList{});
    }

    void screenMarksFollowTheShownScreen()
    {
        SlideMenuEntries entries;
        QVERIFY(entries.selectScreen("helpScreen"));
        QCOMPARE(selectedScreens(entries), QStringList{"helpScreen"});
        // A screen without an entry returns false and clears the marks. A caller that wants to
        // keep them must not make this call.
        QVERIFY(!entries.selectScreen("scanSettingsScreen"));
        QCOMPARE(selectedScreens(entries), QStringList{});
    }

    void repeatedTaps_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QList<bool>>("repeats");
        QTest::newRow("first tap never repeats") << QStringList{"Scanner"} << QList<bool>{false};
        QTest::newRow("same entry twice") << QStringList{"Settings", "Settings"} << QList<bool>{false, true};
        // Only the tap directly before counts: Help in between makes the second Settings tap a new
        // one.
        QTest::newRow("another entry between")
            << QStringList{"Settings", "Help", "Settings"} << QList<bool>{false, false, false};
        // Before the first tap there is no previous label, and an empty one must not pass for a
        // match.
        QTest::newRow("an empty label on the first tap") << QStringList{""} << QList<bool>{false};
    }

    void repeatedTaps()
    {
        QFETCH(QStringList, taps);
        QFETCH(QList<bool>, repeats);
        SlideMenuEntries entries;
        QList<bool> got;
        // The calls depend on their order, since each one is compared with the label of the call
        // before.
        for (const QString &label : taps)
            got << entries.tapRepeats(label);
        QCOMPARE(got, repeats);
    }
};

// Runs without a GUI application, which is enough because the list creates no visual items.
QTEST_GUILESS_MAIN(TestSlideMenuEntries)
#include "tst_SlideMenuEntries.moc"
