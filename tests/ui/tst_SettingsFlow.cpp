/*
 * Runs the whole app against a simulated scanner and follows settings from the screen to the
 * scanner and to the local key-value store. The slots share one app and one simulator and build on
 * each other: the first opens the settings screen and leaves it open for the next three, and the
 * language slot restarts the app, so the imprint is opened in German. Entries in the drawer are
 * found by their translated label, and commands are checked in the simulator's record, which is
 * cleared just before the tap under test.
 */
#include "ScannerSimulator.h"
#include "app/main.h"
#include "buttons/DropDownButtonLanguage.h"
#include "buttons/DropDownButtonUnits.h"
#include "config/DynamicConfig.h"
#include "kit/Button.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/ScreenNavigator.h"
#include "locale/LocaleText.h"
#include "platform/KeyValueStore.h"
#include "screens/SettingsScreen.h"
#include "screens/SlideMenu.h"
#include "support/ui/AppUnderTest.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The settings and imprint screens in the whole app against the simulated scanner: the operator picks
// a unit and a language and saves; the scanner hears the units, and the next start speaks German.
class TestSettingsFlow : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    std::unique_ptr<qv::main> app;

    // Null when no app exists; the helpers below dereference it, so they need a started app.
    MainView *root() const { return app ? app->rootView() : nullptr; }
    QQuickItem *activeScreen() const { return AppUnderTest::activeScreen(app.get()); }
    SettingsScreen *settings() const { return qobject_cast<SettingsScreen *>(activeScreen()); }
    void shot(const QString &name)
    {
        QVERIFY(AppUnderTest::shot(app->window(), QStringLiteral("settings-%1").arg(name)));
    }
    void click(QQuickItem *item) { AppUnderTest::click(app->window(), item); }
    // Waits for a first screen that has a scannerName property, then for scanner data marked
    // active, and lastly for the window to have the focus.
    void startApp()
    {
        app = std::make_unique<qv::main>();
        QTRY_VERIFY_WITH_TIMEOUT(activeScreen() && activeScreen()->property("scannerName").isValid(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(DynamicConfig::instance()->scannerData().active, 10000);
        app->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
    }
    // Compares the label as displayed, so callers must pass the text in the language the app is
    // running in. Gives null when no entry matches.
    Button *drawerEntry(const QString &label) const
    {
        for (Button *b : root()->sliderMenu()->buttons())
            if (b->label() == label)
                return b;
        return nullptr;
    }
    // Opens the drawer and taps the entry with this label, once the drawer offers it.
    void openFromDrawer(const QString &label)
    {
        QTRY_VERIFY_WITH_TIMEOUT(drawerEntry(label) && drawerEntry(label)->isEnabled(), 10000);
        // The menu button belongs to ScreenFrame. On any other kind of screen the cast gives null
        // and the check below ends the helper.
        auto *screen = qobject_cast<ScreenFrame *>(activeScreen());
        QVERIFY(screen);
        click(screen->menuButton());
        // At x 0 the drawer has slid in fully; a tap on an entry that is still moving could miss
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(root()->sliderMenu()->x() == 0, 3000);
        click(drawerEntry(label));
    }
    // Opens the picker's pop-up and taps the entry with this text.
    void pick(PickerList *picker, const QString &text)
    {
        click(picker->button());
        QTRY_VERIFY(picker->isPopUpOpen());
        // The search starts at the window's content item and goes through all levels, and the
        // first List found is taken for the pop-up's.
        List *list = app->window()->contentItem()->findChild<List *>();
        QVERIFY(list);
        // indexOf compares whole maps, so an entry matches only if "text" is its single key. No
        // match gives -1, which the next check reports with the text that was sought.
        const int index = int(list->dataProvider().indexOf(QVariantMap{{"text", text}}));
        QVERIFY2(index >= 0, qPrintable(text));
        click(list->renderers().at(index));
        QTRY_VERIFY(!picker->isPopUpOpen());
    }

private Q_SLOTS:
    void initTestCase()
    {
        SimulatorOptions options;
        sim = std::make_unique<ScannerSimulator>(options);
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        // Must be stored before the app starts, as the language is taken over at start-up.
        KeyValueStore::setValue("language", "0");

        AppUnderTest::pointAt(*sim);
        startApp();
    }

    void cleanupTestCase()
    {
        app.reset();
        sim.reset();
    }

    void unitSavedReachesTheScanner()
    {
        openFromDrawer(localeText("LABEL_SETTINGS"));
        // The running clock timer serves as the sign that the settings screen is open and at work.
        QTRY_VERIFY_WITH_TIMEOUT(settings() && settings()->clockTimer().isActive(), 5000);
        QCOMPARE(settings()->unitsRow()->selectedText(), sim->model()->unit());
        shot("opened");

        pick(settings()->unitsRow()->picker(), "foot + inch");
        // Cleared after the pick and before Save, so the lines awaited below can't be left over
        // from the start of the app.
        sim->record()->clear();
        click(settings()->saveButton());
        QTRY_VERIFY_WITH_TIMEOUT(sim->record()->commandLines().contains("config unit \"foot + inch\""), 5000);
        // The temperature unit is sent along although only the length unit was changed.
        QTRY_VERIFY_WITH_TIMEOUT(sim->record()->commandLines().contains("config temperature \"c\""), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(sim->model()->unit(), QString("foot + inch"), 5000);
        // Saving a unit must leave the stored language as it was.
        QCOMPARE(KeyValueStore::value("language"), QByteArray("0"));
        shot("unit-saved");
    }

    // Takes a picture of the sections live and one after flatAll(), and requires the unit rows to
    // be equal pixel for pixel. unflatAll() comes before the comparison, so a failure doesn't
    // leave the screen flattened for the next slot.
    void sectionsLookTheSameWhileTheDrawerIsOpen()
    {
        QVERIFY(settings());
        QTest::qWait(300);
        const QImage live = app->window()->grabWindow();
        settings()->flatAll(); // as the drawer's opening does
        QTest::qWait(300);
        const QImage drawerOpen = app->window()->grabWindow();
        settings()->unflatAll();
        // The clock may have ticked between the two pictures: compare the unit rows only.
        const QRect rows =
            settings()->basicSection()->mapRectToScene(settings()->basicSection()->boundingRect()).toRect();
        QCOMPARE(drawerOpen.copy(rows), live.copy(rows));
    }

    void clockButtonSetsTheScannersClock()
    {
        QVERIFY(settings());
        // With an empty record, the first line seen below is the one this tap caused.
        sim->record()->clear();
        click(settings()->clockButton());
        QTRY_VERIFY_WITH_TIMEOUT(!sim->record()->commandLines().isEmpty(), 5000);
        const QString line = sim->record()->commandLines().first();
        // Only the digit counts are checked: a time of 09.05.07 fits and 9.5.7 doesn't. The
        // anchors rule out extra text on either side.
        QVERIFY2(QRegularExpression("^clock -date \\d\\d\\.\\d\\d\\.\\d{4} -time \\d\\d\\.\\d\\d\\.\\d\\d$")
                     .match(line)
                     .hasMatch(),
                 qPrintable(line));
    }

    void languageAppliesAtTheNextStart()
    {
        QVERIFY(settings());
        pick(settings()->languageRow()->picker(), "Deutsch");
        click(settings()->saveButton());
        QTRY_COMPARE_WITH_TIMEOUT(KeyValueStore::value("language"), QByteArray("1"), 5000);
        QCOMPARE(localeText("LABEL_SETTINGS"), QString("Settings")); // this run keeps its language

        app.reset();
        // The configuration is a singleton that outlives the app object, so it is reset between
        // the two runs, after the old app is gone and before the new one starts.
        DynamicConfig::instance()->resetForTests();
        startApp();
        QCOMPARE(localeText("LABEL_SETTINGS_LANGUAGE_CURRENT"), QString("Deutsch"));
        // localeText() now yields the German label, the one the drawer shows.
        openFromDrawer(localeText("LABEL_SETTINGS"));
        QTRY_VERIFY_WITH_TIMEOUT(settings() && settings()->clockTimer().isActive(), 5000);
        QCOMPARE(settings()->languageRow()->getData(), QString("Deutsch"));
        shot("german");
    }

    void imprintWithTheVersion()
    {
        // Looked up by key, so this works in whichever language the slot before left the app.
        openFromDrawer(localeText("LABEL_IMPRINT"));
        QTRY_VERIFY_WITH_TIMEOUT(
            activeScreen() && activeScreen()->metaObject()->className() == QByteArray("ImprintScreen"), 5000);
        shot("imprint");
    }
};

QTEST_MAIN(TestSettingsFlow)
#include "tst_SettingsFlow.moc"
