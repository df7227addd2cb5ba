/*
 * Drives three stepper rows through their buttons and checks what they show, announce and save.
 * One fixed list feeds them: the resolution and sub-scan rows step through its names, while the
 * quality row looks up which levels the current name offers. Each test creates a row, fills it
 * with updateALL(), presses buttons and then reads the row or calls saveData(), which writes to
 * the shared scanner model. The rows hold no pointers to each other: a step in a resolution or
 * sub-scan row goes out as BUTTON_CHANGE_RESOLUTION on the global bus, and a quality row that
 * already exists by then picks it up.
 */
#include "buttons/PlusMinusButton.h"
#include "buttons/PlusMinusButtonQuality.h"
#include "buttons/PlusMinusButtonSubScan.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/GlobalEvent.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/SkinView.h"
#include "support/BusRecorder.h"
#include "support/ui/RowStage.h"

#include <QtTest>

namespace
{
// Returned by reference, so assigning through it changes the very record that the rows write to in
// saveData().
ScannerData &model()
{
    return DynamicConfig::instance()->scannerData();
}

// Fills the first three fields of the aggregate by position and leaves the other four empty, so
// the order id, name, quality has to match the struct.
ResolutionEntry entry(const QString &id, const QString &name, const QString &quality)
{
    return {id, name, quality, {}, {}, {}, {}};
}

// name/quality: A/l, A/n, B/l, B/n, B/h, C/h, D/l, D/h, E/l; each entry its own id.
const QList<ResolutionEntry> kList{entry("a1", "A", "l"), entry("a2", "A", "n"), entry("b1", "B", "l"),
                                   entry("b2", "B", "n"), entry("b3", "B", "h"), entry("c1", "C", "h"),
                                   entry("d1", "D", "l"), entry("d2", "D", "h"), entry("e1", "E", "l")};

// "+" and "-" press the plus and minus buttons in turn.
void press(StepperRow &row, const QString &keys)
{
    // Any character other than '+' presses minus, and an empty string presses nothing, which the
    // "stored kept" row relies on.
    for (const QChar key : keys)
        (key == QLatin1Char('+') ? row.plusButton() : row.minusButton())->trigger();
}
} // namespace

// The resolution and quality steppers: the resolution list by name, stepping without wrap, the quality
// levels a resolution offers and the fallback when a resolution lacks the current one, and what saving
// writes.
class ScanSettingsSteppersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The width 640 comes back in stepperFrame(), where a third of it places the value label.
    void init() { RowStage::setUp(640, 1, 1000); }
    void cleanup() { RowStage::tearDown(); }

    void stepperFrame();
    void repeatedNamesRemovedKeepingFirst();
    void resolutionSteps_data();
    void resolutionSteps();
    void resolutionSaved_data();
    void resolutionSaved();
    void subScanGoesToLocalStoreFirst();
    void qualityFill_data();
    void qualityFill();
    void qualitySteps_data();
    void qualitySteps();
    void qualityFollowsResolution_data();
    void qualityFollowsResolution();
    void qualityFollowsEitherResolutionRow();
    void qualityStopsListeningWhenGone();
};

// Pins the row's geometry and style names after create() alone, before any list is loaded; the
// text given to create() is what shows until then. The label's x is a third of the stage width
// plus 10, so 640 / 3 + 10 gives about 223.3.
void ScanSettingsSteppersTest::stepperFrame()
{
    PlusMinusButton row;
    row.create("Resolution", {"6.3mm"});
    QCOMPARE(row.valueText(), QString("6.3mm"));
    QCOMPARE(row.valueLabel()->styleNames(), QStringList{"settings-label-Element-input"});
    QCOMPARE(row.valueLabel()->position(), QPointF(640.0 / 3 + 10, 12.5));
    QCOMPARE(row.plusButton()->position(), QPointF(560, 0));
    QCOMPARE(row.minusButton()->position(), QPointF(485, 0));
    QCOMPARE(row.plusButton()->styleNames(), QStringList{"settings-plus-button"});
    QCOMPARE(row.minusButton()->styleNames(), QStringList{"settings-minus-button"});
    QCOMPARE(row.valueBox()->size(), QSizeF(266, 70));
}

void ScanSettingsSteppersTest::repeatedNamesRemovedKeepingFirst()
{
    PlusMinusButton row;
    row.create("Resolution", {"6.3mm"});
    // "B" first occurs at index 2 of kList, but once the second "A" is dropped it sits at index 1.
    // The position therefore counts in the shortened list, not in the one passed in.
    row.updateALL(kList, 0, "B");
    QStringList ids;
    for (const ResolutionEntry &e : row.entries())
        ids << e.id;
    QCOMPARE(ids, (QStringList{"a1", "b1", "c1", "d1", "e1"}));
    QCOMPARE(row.position(), 1);
    QCOMPARE(kList.size(), 9); // the source is not touched
}

// Positions refer to the list without repeated names: A 0, B 1, C 2, D 3, E 4. The last column
// holds one name per raised event, so an empty list there means that a press which could not move
// also announced nothing.
void ScanSettingsSteppersTest::resolutionSteps_data()
{
    QTest::addColumn<QList<ResolutionEntry>>("list");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("announced");
    // From B at 1, plus goes to C at 2 and minus back to 1, with one event for each step that
    // moved.
    QTest::newRow("plus then minus") << kList << "B"
                                     << "+-"
                                     << "B" << 1 << QStringList{"C", "B"};
    QTest::newRow("no wrap at the last") << kList << "E"
                                         << "+"
                                         << "E" << 4 << QStringList{};
    QTest::newRow("no wrap at the first") << kList << "A"
                                          << "--"
                                          << "A" << 0 << QStringList{};
    // Three presses from C give two moves, to D and E; the third finds no next entry and raises no
    // event.
    QTest::newRow("to the end and stop") << kList << "C"
                                         << "+++"
                                         << "E" << 4 << QStringList{"D", "E"};
    // A name missing from the list is still displayed, at position -1. Minus has nowhere to go
    // from there, while in the next row plus takes -1 to 0 and lands on A.
    QTest::newRow("unknown name: shown, minus does nothing") << kList << "0.7mm"
                                                             << "-"
                                                             << "0.7mm" << -1 << QStringList{};
    QTest::newRow("unknown name: plus goes to the first") << kList << "0.7mm"
                                                          << "+"
                                                          << "A" << 0 << QStringList{"A"};
    QTest::newRow("empty list: buttons do nothing") << QList<ResolutionEntry>{} << "A"
                                                    << "+-"
                                                    << "A" << -1 << QStringList{};
}

void ScanSettingsSteppersTest::resolutionSteps()
{
    QFETCH(QList<ResolutionEntry>, list);
    QFETCH(QString, shown);
    QFETCH(QString, keys);
    PlusMinusButton row;
    row.create("Resolution", {"6.3mm"});
    // The 3 passed here does not decide the position: with "A" shown and two presses on minus the
    // row still ends at 0, because the name is looked up in the list.
    row.updateALL(list, 3, shown);
    // Created after updateALL(), so the recorded events are those of the presses and nothing that
    // filling the row might raise.
    BusRecorder bus({GlobalEvent::BUTTON_CHANGE_RESOLUTION});
    press(row, keys);
    QTEST(row.valueText(), "value");
    QTEST(row.position(), "position");
    QStringList announced;
    for (const auto &event : bus.events)
        announced << event.second.value("name").toString();
    QTEST(announced, "announced");
}

// What is saved is the id of the entry, not the name on display. For a repeated name it is the id
// of the first entry, so B gives "b1" and not "b2" or "b3".
void ScanSettingsSteppersTest::resolutionSaved_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("saved");
    QTest::newRow("stored kept") << "B"
                                 << ""
                                 << "b1";
    QTest::newRow("stepped to C") << "B"
                                  << "+"
                                  << "c1";
    // With position -1 there is no entry to take an id from, so the value stored earlier stays.
    QTest::newRow("unknown name writes nothing") << "Z"
                                                 << ""
                                                 << "old";
}

void ScanSettingsSteppersTest::resolutionSaved()
{
    QFETCH(QString, shown);
    QFETCH(QString, keys);
    model().usersettings.resolution = "old";
    // The plain resolution row must leave this field alone; the sub-scan row is the one that
    // writes it.
    model().localStore.subScan = "sub";
    PlusMinusButton row;
    row.create("Resolution", {"6.3mm"});
    row.updateALL(kList, 0, shown);
    press(row, keys);
    row.saveData();
    QTEST(model().usersettings.resolution, "saved");
    QCOMPARE(model().localStore.subScan, QString("sub"));
}

// Checks both the target and the order of a sub-scan save. The row starts at C, minus takes it to
// B, and saveData() raises LOCAL_STORAGE_SAVE with item "subScan" and data "b1". At that moment
// the model still holds the old "h"; the new id is there once saveData() has returned. The
// resolution setting keeps "a1", so the two rows do not overwrite each other.
void ScanSettingsSteppersTest::subScanGoesToLocalStoreFirst()
{
    model().usersettings.resolution = "a1";
    model().localStore.subScan = "h";
    QString subScanWhenRaised;
    QVariantMap raised;
    QObject owner;
    // The listener copies the model's value while the event is being delivered; reading it after
    // saveData() could not show which of the two steps came first.
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::LOCAL_STORAGE_SAVE, &owner, "save",
                                                        [&](GlobalEvent &event) {
                                                            raised = event.map();
                                                            subScanWhenRaised = model().localStore.subScan;
                                                        });
    PlusMinusButtonSubScan row;
    row.create("Subscan", {"6.3mm"});
    row.updateALL(kList, 0, "C");
    press(row, "-");
    row.saveData();
    // Must come before the comparisons: a failing QCOMPARE returns from the function at once, and
    // the dispatcher would be left with a lambda that refers to destroyed locals.
    GlobalEventDispatcher::instance()->removeAllListeners(&owner);

    QCOMPARE(raised.value("item").toString(), QString("subScan"));
    QCOMPARE(raised.value("data").toString(), QString("b1"));
    QCOMPARE(subScanWhenRaised, QString("h"));
    QCOMPARE(model().localStore.subScan, QString("b1"));
    QCOMPARE(model().usersettings.resolution, QString("a1"));
}

// Position is the place of the code in the row's own scale of levels, with "l" at 0 and "sh" at 3;
// it does not index the resolution list.
void ScanSettingsSteppersTest::qualityFill_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("saved");
    QTest::newRow("low") << "l" << 0 << "l";
    // Resolution A lists just "l" and "n", yet a stored "sh" is taken over and saved again.
    // Filling the row does not correct the level; the fallback comes with a resolution change.
    QTest::newRow("premium, not checked against the resolution") << "sh" << 3 << "sh";
    // A code outside the scale gives position -1 and is shown as it is. Saving then writes
    // nothing, so "old" survives.
    QTest::newRow("unknown code is kept") << "2" << -1 << "old";
}

void ScanSettingsSteppersTest::qualityFill()
{
    QFETCH(QString, code);
    model().usersettings.quality = "old";
    PlusMinusButtonQuality row;
    row.create("Quality", {"Normal"});
    QCOMPARE(row.valueText(), QString("Normal"));
    row.updateALL(kList, 0, code, "A");
    QTEST(row.position(), "position");
    if (row.position() < 0)
        QCOMPARE(row.valueText(), code);
    // Plus and minus have to cancel out or do nothing in each row. From "l" on A they go to "n"
    // and back. From "sh" minus would need "h", which A lacks. From an unknown code plus must not
    // move either, unlike in the resolution row, where it goes to the first entry.
    press(row, "+-");
    row.saveData();
    QTEST(model().usersettings.quality, "saved");
}

// A step considers the neighbouring level and nothing beyond it, and it is taken if the list has
// an entry with the current name and that level. Otherwise the row stays where it is.
void ScanSettingsSteppersTest::qualitySteps_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("saved");
    QTest::newRow("B: normal to high") << "B"
                                       << "n"
                                       << "+"
                                       << "h";
    QTest::newRow("B: high is the top") << "B"
                                        << "h"
                                        << "++"
                                        << "h";
    // From "h" the first press gives "n", the second "l", and the third has no lower level to go
    // to.
    QTest::newRow("B: down to low, not below") << "B"
                                               << "h"
                                               << "---"
                                               << "l";
    QTest::newRow("A: high missing") << "A"
                                     << "n"
                                     << "+"
                                     << "n";
    // D has entries for "l" and "h". Plus from "l" asks for "n", finds no D/n entry and stops
    // there instead of skipping ahead to "h".
    QTest::newRow("D: normal missing, high not jumped to") << "D"
                                                           << "l"
                                                           << "+"
                                                           << "l";
    QTest::newRow("D: from high, normal missing") << "D"
                                                  << "h"
                                                  << "-"
                                                  << "h";
}

void ScanSettingsSteppersTest::qualitySteps()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, keys);
    PlusMinusButtonQuality row;
    row.create("Quality", {"Normal"});
    // The quality row needs the list with its repeated names: the three entries called B are what
    // tells it that B offers low, normal and high.
    row.updateALL(kList, 0, code, name);
    press(row, keys);
    row.saveData();
    QTEST(model().usersettings.quality, "saved");
}

// When the new resolution lacks the current level, normal and high stand in for each other, and
// low is not used as a substitute. C has just "h", so normal becomes high; A has no "h", so high
// becomes normal; E has just "l", so normal stays although E does not offer it.
void ScanSettingsSteppersTest::qualityFollowsResolution_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("saved");
    // The resolution row starts at `from` and is stepped with `keys`.
    QTest::newRow("high stays high on C") << "h"
                                          << "B"
                                          << "+"
                                          << "h";
    QTest::newRow("normal falls back to high on C") << "n"
                                                    << "B"
                                                    << "+"
                                                    << "h";
    QTest::newRow("normal stays on E with only low") << "n"
                                                     << "D"
                                                     << "+"
                                                     << "n";
    QTest::newRow("low stays on A") << "l"
                                    << "B"
                                    << "-"
                                    << "l";
    QTest::newRow("high falls back to normal on A") << "h"
                                                    << "B"
                                                    << "-"
                                                    << "n";
    QTest::newRow("the new name counts for the next step") << "n"
                                                           << "A"
                                                           << "+"
                                                           << "n";
}

void ScanSettingsSteppersTest::qualityFollowsResolution()
{
    QFETCH(QString, code);
    QFETCH(QString, from);
    QFETCH(QString, keys);
    PlusMinusButton resolution;
    resolution.create("Resolution", {"6.3mm"});
    resolution.updateALL(kList, 0, from);
    // The quality row has to be there before the resolution row is stepped, since it learns of the
    // new name from the event alone.
    PlusMinusButtonQuality quality;
    quality.create("Quality", {"Normal"});
    quality.updateALL(kList, 0, code, from);
    press(resolution, keys);
    QCOMPARE(quality.currentName(), resolution.valueText());
    quality.saveData();
    QTEST(model().usersettings.quality, "saved");
    // The explicit QByteArray makes this a comparison of contents; two plain char pointers would
    // be compared by address. For this row the saved "n" alone could not show that the name
    // changed, because A and B both offer it, so one more step checks for "h", which B has and A
    // has not.
    if (QTest::currentDataTag() == QByteArray("the new name counts for the next step")) {
        press(quality, "+"); // B offers high
        quality.saveData();
        QCOMPARE(model().usersettings.quality, QString("h"));
    }
}

// Either row can move the quality row, and the latest event counts. Starting at normal on A, the
// sub-scan step from B to C forces high, because C has nothing else. The resolution step from A to
// B then keeps high, since B offers it; the earlier normal is not remembered.
void ScanSettingsSteppersTest::qualityFollowsEitherResolutionRow()
{
    PlusMinusButton resolution;
    resolution.create("Resolution", {"6.3mm"});
    resolution.updateALL(kList, 0, "A");
    PlusMinusButtonSubScan subScan;
    subScan.create("Subscan", {"6.3mm"});
    subScan.updateALL(kList, 0, "B");
    PlusMinusButtonQuality quality;
    quality.create("Quality", {"Normal"});
    quality.updateALL(kList, 0, "n", "A");

    press(subScan, "+"); // C lacks normal
    QCOMPARE(quality.position(), 2);
    QCOMPARE(quality.currentName(), QString("C"));
    press(resolution, "+"); // B has high
    QCOMPARE(quality.position(), 2);
    QCOMPARE(quality.currentName(), QString("B"));
}

void ScanSettingsSteppersTest::qualityStopsListeningWhenGone()
{
    {
        PlusMinusButtonQuality quality;
        quality.create("Quality", {"Normal"});
        // The inner block ends the row's life before the second check. Both checks ask about the
        // event type and not about this row, so a listener left over from another test would make
        // the second one fail as well.
        QVERIFY(GlobalEventDispatcher::instance()->hasEventListener(GlobalEvent::BUTTON_CHANGE_RESOLUTION));
    }
    QVERIFY(!GlobalEventDispatcher::instance()->hasEventListener(GlobalEvent::BUTTON_CHANGE_RESOLUTION));
}

// The test class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included
// below for the meta-object code to be compiled in.
QTEST_MAIN(ScanSettingsSteppersTest)
#include "tst_ScanSettingsSteppers.moc"
