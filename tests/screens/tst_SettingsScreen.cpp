/*
 * Drives the settings screen inside a drawer stage and checks its rows, the events that saving and
 * the clock button raise, and when its clock runs. Every test gets a new stage, drawer and event
 * recorder from init(). Tests that need scanner data put it into the scanner model first and then
 * call showSettings(), because the rows take their values when the screen is shown. After that a
 * test triggers a button and compares what the recorder caught, in order, while the screen reads a
 * time the test supplies.
 */
#include "screens/SettingsScreen.h"

#include "buttons/DropDownButtonLanguage.h"
#include "buttons/DropDownButtonTemperature.h"
#include "buttons/DropDownButtonUnits.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/KitTime.h"
#include "kit/Label.h"
#include "kit/PickerList.h"
#include "screens/ClockText.h"
#include "screens/SlideMenu.h"
#include "support/BusRecorder.h"
#include "support/ConnectedScanner.h"
#include "support/ui/DrawerStage.h"

#include <QPointer>
#include <QtTest>

#include <memory>

namespace
{
// Scales the kit's durations: a 0.4 s delay passes in 0.4 × 0.2 = 0.08 s of real time.
constexpr double kClock = 0.2;

// Month, hour, minute and second have one digit, so the expected texts also prove the zero
// padding. Day 10 and month 7 differ, so swapping them would show.
const QDateTime kJuly10(QDate(2013, 7, 10), QTime(9, 7, 2));

void reportUnitsAndTemperature()
{
    // "foot" is the current unit and sits at index 1; picking index 2 therefore chooses "foot +
    // inch".
    scannerModel().units = UnitsRecord{"foot", {"meter", "foot", "foot + inch", "yards"}};
    // Each temperature unit has an id and a caption: the row shows "Fahrenheit", while saving
    // sends "f".
    scannerModel().temperature = TemperatureRecord{"f", {{"c", "Celsius"}, {"f", "Fahrenheit"}}};
}
} // namespace

// The settings screen: what it fills when shown, the order of what saving writes and sends, the one
// toast, the clock text and command, and the clock that stands still while the drawer is open.
class TestSettingsScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<DrawerStage> stage;
    SlideMenu *menu = nullptr;
    // Becomes null by itself when the screen object is destroyed, so no stale pointer is carried
    // into the next test.
    QPointer<SettingsScreen> screen;
    std::unique_ptr<BusRecorder> bus;

    void showSettings()
    {
        QVERIFY(stage->showAndSettle("settingsScreen"));
        screen = qobject_cast<SettingsScreen *>(stage->navigator->activeScreen());
        QVERIFY(screen);
        // From here on the labels and the clock command can be compared with fixed text.
        screen->setClock([] { return kJuly10; });
        QTRY_VERIFY(screen->clockTimer().isActive()); // the sections have faded in
    }

private Q_SLOTS:
    void initTestCase() { KitTime::setFactor(kClock); }

    void init()
    {
        stage = DrawerStage::withEnglishTexts();
        menu = stage->addMainDrawer();
        stage->addScreenWithDrawer<SettingsScreen>("settingsScreen", menu);
        // Only the event types that saving and the clock button raise are listed, so types() can
        // be compared as one whole list.
        bus = std::make_unique<BusRecorder>(QStringList{GlobalEvent::LOCAL_STORAGE_SAVE,
                                                        GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE,
                                                        GlobalEvent::DIALOG_SHOW_TOAST});
    }

    void cleanup()
    {
        GlobalEventDispatcher::instance()->removeAllListeners(this);
        bus.reset();
        stage.reset();
        // DynamicConfig is a single instance for the whole process, so values left by one test
        // would reach the next. It is reset after the recorder and the stage are gone.
        DynamicConfig::instance()->resetForTests();
    }

    // Connection and records vary separately to show that both are needed: if either one is
    // absent, the unit and temperature rows fall back to their prompts.
    void fillsWhenShown_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("records");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("temperature");
        QTest::newRow("connected: the scanner's units chosen") << true << true << "foot"
                                                               << "Fahrenheit";
        QTest::newRow("not connected: prompts") << false << true << "unit"
                                                << "temperature";
        QTest::newRow("connected before the records came") << true << false << "unit"
                                                           << "temperature";
    }

    void fillsWhenShown()
    {
        QFETCH(bool, connected);
        QFETCH(bool, records);
        if (connected)
            connectScanner();
        if (records)
            reportUnitsAndTemperature();
        showSettings();

        QCOMPARE(screen->languageRow()->getData(), QString("English"));
        // The language list does not come from the scanner, so the same five entries are expected
        // in every data row.
        QCOMPARE(screen->languageRow()->picker()->dataProvider().size(), 5);
        QTEST(screen->unitsRow()->picker()->button()->label(), "unit");
        QTEST(screen->temperatureRow()->picker()->button()->label(), "temperature");
        QCOMPARE(screen->dateLabel()->text(), QString("10.07.2013"));
        QCOMPARE(screen->timeLabel()->text(), QString("09:07:02"));
        QCOMPARE(screen->clockButton()->label(), QString("Set scanner clock"));
        QCOMPARE(screen->basicSection()->opacity(), 1.0);
    }

    // The order event appears twice in the full list, once for the units and once for the
    // temperature. Index 0 is the language already in force, so only index 1 brings the reboot
    // text.
    void saveOrderAndToast_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("toast");
        const QStringList all{GlobalEvent::LOCAL_STORAGE_SAVE, GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE,
                              GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, GlobalEvent::DIALOG_SHOW_TOAST};
        QTest::newRow("same language") << true << 0 << all << "Settings saved";
        QTest::newRow("another language") << true << 1 << all << "Please reboot app.";
        QTest::newRow("not connected: the language and the toast only")
            << false << 0 << QStringList{GlobalEvent::LOCAL_STORAGE_SAVE, GlobalEvent::DIALOG_SHOW_TOAST}
            << "Settings saved";
    }

    void saveOrderAndToast()
    {
        QFETCH(bool, connected);
        QFETCH(int, language);
        if (connected)
            connectScanner();
        reportUnitsAndTemperature();
        showSettings();
        screen->languageRow()->picker()->setSelectedIndex(language);
        // Only the unit is changed. The temperature stays at "f" and is still sent, so saving
        // sends both values whether they changed or not.
        screen->unitsRow()->picker()->setSelectedIndex(2);
        // Drops whatever showing the screen and choosing in the pickers raised, leaving only the
        // events of the save itself.
        bus->clear();

        screen->saveButton()->trigger();

        QTEST(bus->types(), "events");
        QCOMPARE(bus->events[0].second.value("item").toString(), QString("language"));
        QCOMPARE(bus->events[0].second.value("data").toInt(), language);
        // Without a connection the list holds just two events, so index 1 is the toast and index 2
        // does not exist.
        if (connected) {
            QCOMPARE(bus->events[1].second.value(BusRequests::ORDER_SEQUENCE).toStringList(),
                     QStringList{"setUnits"});
            QCOMPARE(bus->events[1].second.value(BusRequests::PARAMS).toString(), QString("foot + inch"));
            QCOMPARE(bus->events[2].second.value(BusRequests::ORDER_SEQUENCE).toStringList(),
                     QStringList{"setTemperature"});
            QCOMPARE(bus->events[2].second.value(BusRequests::PARAMS).toString(), QString("f"));
            // Saving also writes the choice into the model, so the model agrees with what was
            // sent.
            QCOMPARE(scannerModel().units.currentUnitID, QString("foot + inch"));
        }
        // The toast is last in both cases: index 3 when connected, index 1 when not.
        QTEST(bus->events.last().second.value("msg").toString(), "toast");
        QVERIFY(stage->navigator->activeScreen() == screen.data()); // the screen stays shown
    }

    // The label and the command write the same time differently: 09:07:02 with colons on the
    // screen, 09.07.02 with dots in the command.
    void clockText_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("command");
        QTest::newRow("10 July 2013") << kJuly10 << "10.07.2013"
                                      << "09:07:02"
                                      << "-date 10.07.2013 -time 09.07.02";
        QTest::newRow("first second of a year")
            << QDateTime(QDate(2013, 1, 1), QTime(0, 0, 5)) << "01.01.2013"
            << "00:00:05"
            << "-date 01.01.2013 -time 00.00.05";
        QTest::newRow("afternoon hours run to 23")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << "31.12.2024"
            << "23:59:59"
            << "-date 31.12.2024 -time 23.59.59";
    }

    void clockText()
    {
        QFETCH(QDateTime, at);
        QTEST(ClockText::dateText(at), "date");
        QTEST(ClockText::timeText(at), "time");
        QTEST(ClockText::returnTimeCommand(at), "command");
    }

    // Unlike saving, which sends no orders while disconnected, this button sends its order without
    // connectScanner() having been called.
    void clockButtonSendsAndToastsAlsoWhenNotConnected()
    {
        showSettings();
        bus->clear();
        screen->clockButton()->trigger();
        QCOMPARE(bus->types(),
                 (QStringList{GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, GlobalEvent::DIALOG_SHOW_TOAST}));
        QCOMPARE(bus->events[0].second.value(BusRequests::ORDER_SEQUENCE).toStringList(),
                 QStringList{"setClock"});
        QCOMPARE(bus->events[0].second.value(BusRequests::PARAMS).toString(),
                 QString("-date 10.07.2013 -time 09.07.02"));
        QCOMPARE(bus->events[1].second.value("msg").toString(), QString("Please reboot your scanner."));
    }

    void clockStandsStillWhileTheDrawerIsOpen()
    {
        showSettings();
        QDateTime now = kJuly10;
        // The lambda holds a reference, so advancing the local variable is enough to move the
        // screen's time.
        screen->setClock([&now] { return now; });

        screen->menuButton()->trigger();
        // The timer stops as soon as the button is triggered, before the drawer has finished
        // opening.
        QVERIFY(!screen->clockTimer().isActive());
        QTRY_VERIFY(menu->isOpen());

        // One second past 09:07:02, so the 09:07:03 expected below can only come from a fresh
        // reading after the restart.
        now = now.addSecs(1);
        screen->menuButton()->trigger();           // closes it
        QVERIFY(!screen->clockTimer().isActive()); // not before 0.4 s
        QTRY_VERIFY(screen->clockTimer().isActive());
        QCOMPARE(screen->timeLabel()->text(), QString("09:07:03"));

        screen->flatAll(); // as the drawer's open does, then a tap on the same entry
        // The event alone brings the clock back, again after a delay: the timer is still stopped
        // right after the dispatch and runs later.
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::MENU_CLICK);
        QVERIFY(!screen->clockTimer().isActive());
        QTRY_VERIFY(screen->clockTimer().isActive());
    }

    void saveBeforeTheRowsAreFilledDoesNothing()
    {
        // This screen is initialized but never shown, so its rows have no values. Its save button
        // must then raise none of the recorded events, not even the toast.
        SettingsScreen early;
        early.initialize();
        early.saveButton()->trigger();
        QVERIFY(bus->events.isEmpty());
        QVERIFY(!early.basicSection()->isVisible());
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "tst_SettingsScreen.moc"
