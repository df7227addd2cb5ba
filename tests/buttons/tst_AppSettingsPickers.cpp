/*
 * Drives the language, unit and temperature pickers through their life: create shows a prompt,
 * updateALL fills in the entries and the current one, an optional pick changes it, and saveData
 * writes the result. Units and temperature save into the shared scanner data and send an order to
 * the scanner, while the language is stored locally by its position. The tests set the shared data
 * first, then record the bus, so they see both what changed and what was sent. Without a chosen
 * entry a save must do nothing.
 */
#include "buttons/DropDownButtonLanguage.h"
#include "buttons/DropDownButtonTemperature.h"
#include "buttons/DropDownButtonUnits.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "events/GlobalEvent.h"
#include "kit/Button.h"
#include "kit/PickerList.h"
#include "kit/SkinView.h"
#include "support/BusRecorder.h"
#include "support/ui/RowStage.h"

#include <QtTest>

namespace
{
// The same shared record the rows read and write; tests assign the fields they rely on before
// making a row.
ScannerData &model()
{
    return DynamicConfig::instance()->scannerData();
}

// The position in this list is what updateALL and setSelectedIndex take, so the index columns of
// the tables below depend on the order.
const QStringList kUnits{"meter", "foot", "foot + inch", "yards"};
// Pairs of id and shown name; the id is what gets saved and sent.
const QList<TemperatureEntry> kTemperatures{{"c", "Celsius"}, {"f", "Fahrenheit"}};
// Byte for byte as the bundles give it: the last name begins with a Latin capital P.
const QString kLanguages = QString::fromUtf8(
    "English,Deutsch,Italiano,Espa\xc3\xb1ol,P\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9");

// The two ways a save can leave a row: the language goes to local storage, units and temperature
// go to the scanner.
const QStringList kSaveEvents{GlobalEvent::LOCAL_STORAGE_SAVE, GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE};
} // namespace

// The language, length-unit and temperature pickers: their prompts until filled, the entry chosen by a
// fill, and what saving writes and sends.
class AppSettingsPickersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { RowStage::setUp(640, 1, 1000); }
    void cleanup() { RowStage::tearDown(); }

    void unfilledShowsPromptAndSavesNothing();
    void pickerFrame();
    void unitsSaved_data();
    void unitsSaved();
    void temperatureSaved_data();
    void temperatureSaved();
    void languageSavedByPosition();
    void operatorPickIsToldFromFill();
};

void AppSettingsPickersTest::unfilledShowsPromptAndSavesNothing()
{
    // Known values are set first, so a placeholder such as "unit" written over them would show up
    // at the end.
    model().units.currentUnitID = "meter";
    model().temperature.currentTemperatureID = "c";
    BusRecorder bus(kSaveEvents);

    DropDownButtonLanguage language;
    language.create("Language", {kLanguages});
    DropDownButtonUnits units;
    units.create("Unit", {"unit"});
    DropDownButtonTemperature temperature;
    temperature.create("Temperature", {"temperature"});

    // The prompt is the whole comma-separated text, as one entry; it is split into names only by
    // the caller that fills the row.
    QCOMPARE(language.picker()->button()->label(), kLanguages);
    QCOMPARE(units.picker()->button()->label(), QString("unit"));
    QCOMPARE(temperature.picker()->button()->label(), QString("temperature"));
    QCOMPARE(units.picker()->dataProvider().size(), 1); // the placeholder entry only
    // The prompt is shown but does not count as data.
    QCOMPARE(language.getData(), QString());

    language.saveData();
    units.saveData();
    temperature.saveData();
    QVERIFY(bus.events.isEmpty());
    QCOMPARE(model().units.currentUnitID, QString("meter"));
    QCOMPARE(model().temperature.currentTemperatureID, QString("c"));
}

void AppSettingsPickersTest::pickerFrame()
{
    DropDownButtonUnits row;
    row.create("Unit", {"unit"});
    // The value column starts at a third of the width plus 10: 640 / 3 + 10 = 223.33.
    QCOMPARE(row.picker()->position(), QPointF(640.0 / 3 + 10, 0));
    QCOMPARE(row.picker()->height(), 70.0);
    QCOMPARE(row.picker()->button()->styleNames(), QStringList{"settings-dropdown-button"});
    QCOMPARE(row.valueBox()->size(), QSizeF(341, 70));
}

void AppSettingsPickersTest::unitsSaved_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("sent");
    // Index is the entry the fill marks and pick the operator's choice; -1 stands for none in
    // both. Saving does not compare with the old value, so an unchanged unit is sent too.
    QTest::newRow("unchanged unit is sent again") << 0 << -1 << "meter" << true;
    QTest::newRow("blanks stay in the unit") << 0 << 2 << "foot + inch" << true;
    // A unit missing from the list leaves the row on its prompt, and the save must keep "parsec"
    // rather than replace it with the first entry.
    QTest::newRow("unknown scanner unit, nothing picked") << -1 << -1 << "parsec" << false;
    QTest::newRow("unknown scanner unit, then picked") << -1 << 3 << "yards" << true;
}

void AppSettingsPickersTest::unitsSaved()
{
    QFETCH(int, index);
    QFETCH(int, pick);
    QFETCH(QString, unit);
    QFETCH(bool, sent);
    model().units.currentUnitID = index < 0 ? "parsec" : kUnits[index];
    // Recording starts before create and updateALL, so the single event expected below also shows
    // that filling the row sends nothing.
    BusRecorder bus(kSaveEvents);

    DropDownButtonUnits row;
    row.create("Unit", {"unit"});
    row.updateALL(kUnits, index);
    QCOMPARE(row.picker()->button()->label(), index < 0 ? QString("unit") : kUnits[index]);
    if (pick >= 0)
        row.picker()->setSelectedIndex(pick);
    row.saveData();

    QCOMPARE(model().units.currentUnitID, unit);
    QCOMPARE(bus.events.size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(bus.events[0].first, GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE);
        QCOMPARE(bus.events[0].second.value(BusRequests::ORDER_SEQUENCE).toStringList(),
                 QStringList{"setUnits"});
        // The unit travels as one text: "foot + inch" must arrive whole, blanks included.
        QCOMPARE(bus.events[0].second.value(BusRequests::PARAMS).toString(), unit);
    }
}

void AppSettingsPickersTest::temperatureSaved_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("sent");
    QTest::newRow("celsius to fahrenheit") << "c" << 1 << "f" << true;
    QTest::newRow("kept and sent again") << "f" << -1 << "f" << true;
    // An id that is not in the list is left in the model as it was, just like an unknown unit.
    QTest::newRow("unknown id: prompt, nothing sent") << "k" << -1 << "k" << false;
}

void AppSettingsPickersTest::temperatureSaved()
{
    QFETCH(QString, current);
    QFETCH(int, pick);
    model().temperature.currentTemperatureID = current;
    BusRecorder bus(kSaveEvents);

    DropDownButtonTemperature row;
    row.create("Temperature", {"temperature"});
    // The caller looks up the position; the row itself is told -1 for an id it cannot show.
    const int index = current == "c" ? 0 : current == "f" ? 1 : -1;
    row.updateALL(kTemperatures, index);
    if (index < 0)
        QCOMPARE(row.picker()->button()->label(), QString("temperature"));
    if (pick >= 0)
        row.picker()->setSelectedIndex(pick);
    row.saveData();

    // QTEST compares with the column of that name in the current row, so "saved" serves for both
    // the model and the sent parameter.
    QTEST(model().temperature.currentTemperatureID, "saved");
    QFETCH(bool, sent);
    QCOMPARE(bus.events.size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(bus.events[0].second.value(BusRequests::ORDER_SEQUENCE).toStringList(),
                 QStringList{"setTemperature"});
        QTEST(bus.events[0].second.value(BusRequests::PARAMS).toString(), "saved");
    }
}

void AppSettingsPickersTest::languageSavedByPosition()
{
    BusRecorder bus(kSaveEvents);
    DropDownButtonLanguage row;
    row.create("Language", {kLanguages});
    // Splitting the same text gives the positions: Deutsch is 1 and the last name is 4.
    const QStringList names = kLanguages.split(',');
    row.updateALL(names, names.indexOf(QString::fromUtf8("Deutsch")));
    QCOMPARE(row.getData(), QString("Deutsch"));

    row.picker()->setSelectedIndex(4);
    QCOMPARE(row.getData(), names[4]);
    QCOMPARE(row.getData().at(0), QChar('P')); // Latin, as the bundles have it
    row.saveData();
    QCOMPARE(bus.events.size(), 1);
    QCOMPARE(bus.events[0].first, GlobalEvent::LOCAL_STORAGE_SAVE);
    QCOMPARE(bus.events[0].second.value("item").toString(), QString("language"));
    // The position is stored, not the name, so reordering the names would change what a stored
    // value means.
    QCOMPARE(bus.events[0].second.value("data").toInt(), 4);
}

void AppSettingsPickersTest::operatorPickIsToldFromFill()
{
    DropDownButtonUnits row;
    row.create("Unit", {"unit"});
    QSignalSpy picked(&row, &PickerRow::picked);
    row.updateALL(kUnits, 1);
    row.updateALL(kUnits, 2);
    // The second fill moves the selection from 1 to 2 and still must not be reported, or listeners
    // would take a fill for an operator's choice.
    QCOMPARE(picked.count(), 0);
    QCOMPARE(row.selectedText(), QString("foot + inch"));
}

QTEST_MAIN(AppSettingsPickersTest)
#include "tst_AppSettingsPickers.moc"
