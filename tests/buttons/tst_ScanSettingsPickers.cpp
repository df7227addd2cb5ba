/*
 * Runs the three picker rows through their life: create shows a prompt, updateALL fills the list
 * and chooses an entry, a pick acts at once, and saveData writes the choice to the user settings.
 * Rows and tests share one scanner model, which the tests preset and then read back. The rows also
 * meet on the global dispatcher, where the camera row announces its choice and the thermal row
 * listens, and where the destination row hears of drives coming and going. Recorders on that
 * traffic show which steps send something and which stay silent.
 */
#include "buttons/DropDownButton.h"
#include "buttons/DropDownButtonTCam.h"
#include "buttons/DropDownButtonTarget.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/GlobalEvent.h"
#include "kit/Button.h"
#include "kit/PickerList.h"
#include "support/BusRecorder.h"
#include "support/ui/RowStage.h"

#include <QtTest>

namespace
{
// A reference to the one shared model, so what a test writes here is what the rows read, and what
// they save shows up here.
ScannerData &model()
{
    return DynamicConfig::instance()->scannerData();
}

// The first field tells whether a drive is mounted, the third is the text offered and the last the
// id that is saved. Intern is mounted in every record; drives(false, true) therefore offers Intern
// and USB P2.
MountedRecord drives(bool usb1, bool usb2)
{
    MountedRecord record;
    record.intern = {"1", "70", "Intern", "intern"};
    record.usb1 = {usb1 ? "1" : "0", "40", "USB P1", "usb1"};
    record.usb2 = {usb2 ? "1" : "0", "20", "USB P2", "usb2"};
    return record;
}

// Reads the entries from the list's data in their order, without opening the pop-up.
QStringList texts(const PickerRow &row)
{
    QStringList out;
    for (const QVariant &entry : row.picker()->dataProvider())
        out << entry.toMap().value("text").toString();
    return out;
}

// As the operator picks in the pop-up list.
void pick(PickerRow &row, int index)
{
    // The index is set first, so whoever handles picked already finds the new choice.
    row.picker()->setSelectedIndex(index);
    Q_EMIT row.picker()->picked(index);
}

// The last four entries share one id and differ in text and parameter, so an id alone does not
// tell which was chosen. The tests address entries by index, 6 being P-eye Bright, so the order
// must stay.
const QList<CameraEntry> kCameras{{"", "Off", "Normal"},
                                  {"x-eye", "X-eye", "Normal"},
                                  {"x-eye + glowfill", "X-eye + Glowfill", "Normal"},
                                  {"ext-eye", "External camera", "Normal"},
                                  {"p-eye", "P-eye Dark", "Dark"},
                                  {"p-eye", "P-eye Normal", "Normal"},
                                  {"p-eye", "P-eye Bright", "Bright"},
                                  {"p-eye", "P-eye Sun", "Sun"}};

// Id, then the text in Celsius, then in Fahrenheit. Here each id equals its entry's index, so
// choosing index 2 should save "2".
const QList<TcameraEntry> kThermal{{"0", "Off", "Off"},
                                   {"1", "-20°C to 100°C", "-4°F to 212°F"},
                                   {"2", "0°C to 250°C", "32°F to 482°F"},
                                   {"3", "150°C to 900°C", "302°F to 1652°F"}};

const QStringList kOrderEvents{GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE};
} // namespace

// The destination, camera and thermal-camera pickers: which entries a fill offers and chooses, what a
// pick does at once, what saving maps back, and how the thermal row follows the camera row.
class ScanSettingsPickersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data line, so the rows are always created on a stage of known size.
    void init() { RowStage::setUp(640, 1, 1000); }
    void cleanup() { RowStage::tearDown(); }

    void unfilledPickersShowPromptAndSaveNothing();
    void destinationFill_data();
    void destinationFill();
    void destinationPickOrdersListing_data();
    void destinationPickOrdersListing();
    void destinationBackToInternOnMountChange();
    void cameraChoiceAnnouncedAndSavedByText();
    void cameraNotFoundSavesNothing();
    void thermalTextsInUnit_data();
    void thermalTextsInUnit();
    void thermalFollowsCamera_data();
    void thermalFollowsCamera();
    void thermalSavedByTextLastWins();
    void rowsStopListeningWhenGone();
};

// Between create and the first fill a row has nothing to save. The model is given settings
// beforehand, so that a save which wrote a placeholder or a blank would show.
void ScanSettingsPickersTest::unfilledPickersShowPromptAndSaveNothing()
{
    model().usersettings.drive = "usb2";
    model().currentDrive = "usb2";
    model().usersettings.cameratyp = "x-eye";
    model().usersettings.tcamera = "2";
    DropDownButtonTarget target;
    target.create("Destination", {"Intern"});
    DropDownButton camera;
    camera.create("Camera", {"..."});
    DropDownButtonTCam thermal;
    thermal.create("Thermal Camera", {"..."});
    for (PickerRow *row : std::initializer_list<PickerRow *>{&target, &camera, &thermal}) {
        QCOMPARE(texts(*row), QStringList{"List1"});
        QCOMPARE(row->selectedIndex(), -1);
    }
    QCOMPARE(target.picker()->button()->label(), QString("Intern"));
    QCOMPARE(target.picker()->button()->styleNames(), QStringList{"settings-dropdown-button"});
    QCOMPARE(thermal.picker()->button()->label(), QString("..."));
    QVERIFY(thermal.picker()->isEnabled());

    target.saveData();
    camera.saveData();
    thermal.saveData();
    QCOMPARE(model().usersettings.drive, QString("usb2"));
    QCOMPARE(model().currentDrive, QString("usb2"));
    QCOMPARE(model().usersettings.cameratyp, QString("x-eye"));
    QCOMPARE(model().usersettings.tcamera, QString("2"));
}

// A drive's index depends on what else is mounted: USB P2 is entry 1 when alone and entry 2 beside
// USB P1. The choice must therefore follow the stored id, and falls back to Intern when that drive
// is not offered.
void ScanSettingsPickersTest::destinationFill_data()
{
    QTest::addColumn<bool>("usb1");
    QTest::addColumn<bool>("usb2");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("usb2 alone is the second entry")
        << false << true << "usb2" << QStringList{"Intern", "USB P2"} << "USB P2";
    QTest::newRow("stored usb1 not mounted: intern")
        << false << true << "usb1" << QStringList{"Intern", "USB P2"} << "Intern";
    QTest::newRow("both mounted") << true << true << "usb1" << QStringList{"Intern", "USB P1", "USB P2"}
                                  << "USB P1";
    QTest::newRow("none mounted, no stored drive")
        << false << false << "" << QStringList{"Intern"} << "Intern";
}

void ScanSettingsPickersTest::destinationFill()
{
    QFETCH(bool, usb1);
    QFETCH(bool, usb2);
    QFETCH(QString, stored);
    // No drive has this id, so any write to currentDrive during the fill would be noticed.
    model().currentDrive = "before";
    BusRecorder bus(kOrderEvents);
    DropDownButtonTarget row;
    row.create("Destination", {"Intern"});
    row.updateALL(drives(usb1, usb2), stored);
    QTEST(texts(row), "entries");
    QTEST(row.selectedText(), "chosen");
    // Filling only shows the stored choice: it orders no listing and leaves the current drive
    // alone. The save below then sets both the stored and the current drive.
    QVERIFY(bus.events.isEmpty());
    QCOMPARE(model().currentDrive, QString("before"));

    row.saveData();
    const QString id = row.selectedText() == "Intern"   ? "intern"
                       : row.selectedText() == "USB P1" ? "usb1"
                                                        : "usb2";
    QCOMPARE(model().usersettings.drive, id);
    QCOMPARE(model().currentDrive, id);
}

void ScanSettingsPickersTest::destinationPickOrdersListing_data()
{
    // The listing's path is the selected folder with a slash put in front, so an empty folder
    // gives the root.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("params");
    QTest::newRow("in a folder") << "Projects/Site_A"
                                 << "/Projects/Site_A";
    QTest::newRow("at the root") << ""
                                 << "/";
}

void ScanSettingsPickersTest::destinationPickOrdersListing()
{
    QFETCH(QString, folder);
    model().ftpFolder.selectedFolder = folder;
    model().usersettings.drive = "intern";
    DropDownButtonTarget row;
    row.create("Destination", {"Intern"});
    BusRecorder bus(kOrderEvents);
    pick(row, 0); // before the fill: not handled
    QVERIFY(bus.events.isEmpty());

    row.updateALL(drives(true, false), "intern");
    // With USB P1 mounted, index 1 is that drive. The pick switches the current drive and orders a
    // listing at once.
    pick(row, 1);
    QCOMPARE(model().currentDrive, QString("usb1"));
    QCOMPARE(model().ftpCommand, QString("LIST"));
    QTEST(model().ftpCommandParams, "params");
    // Exactly one order for the one handled pick; the pick before the fill added none.
    QCOMPARE(bus.events.size(), 1);
    QCOMPARE(bus.events[0].second.value(BusRequests::ORDER_SEQUENCE).toStringList(),
             QStringList{"FTPCommand"});
    QCOMPARE(model().usersettings.drive, QString("intern")); // only Yes writes it
}

// A mount change refills the list and goes back to Intern, even though the chosen USB P2 is still
// mounted. Unlike a first fill, this moves the current drive and orders a listing, as a pick does.
void ScanSettingsPickersTest::destinationBackToInternOnMountChange()
{
    DropDownButtonTarget row;
    row.create("Destination", {"Intern"});
    row.updateALL(drives(false, true), "usb2");
    // Set by hand, because the fill does not touch the current drive and the switch to Intern
    // would otherwise prove nothing.
    model().currentDrive = "usb2";
    BusRecorder bus(kOrderEvents);

    GlobalEventDispatcher::instance()->dispatchEvent(
        GlobalEvent::SCANNER_MOUNTED_CHANGE,
        QVariantMap{{"mounted", QVariant::fromValue(drives(true, true))}});
    QCOMPARE(texts(row), (QStringList{"Intern", "USB P1", "USB P2"}));
    QCOMPARE(row.selectedText(), QString("Intern"));
    QCOMPARE(model().currentDrive, QString("intern"));
    QCOMPARE(model().ftpCommand, QString("LIST"));
    QCOMPARE(bus.events.size(), 1);

    // Index 1 was USB P2 before the change and is USB P1 now, so this also shows that picks go by
    // the new list.
    pick(row, 1); // picks are handled again afterwards
    QCOMPARE(model().currentDrive, QString("usb1"));
    QCOMPARE(bus.events.size(), 2);
}

// Unlike the destination row, the camera row announces its choice on a fill too, since the thermal
// row depends on it. It does so only when the choice differs from the last one.
void ScanSettingsPickersTest::cameraChoiceAnnouncedAndSavedByText()
{
    model().usersettings.cameratyp = "";
    model().usersettings.cameraparam = "";
    BusRecorder bus({GlobalEvent::BUTTON_CHANGE_CAMERA});
    DropDownButton row;
    row.create("Camera", {"..."});
    row.updateALL(kCameras, 6);
    QCOMPARE(row.selectedText(), QString("P-eye Bright"));
    QCOMPARE(bus.events.size(), 1);
    QCOMPARE(bus.events[0].second,
             (QVariantMap{{"id", "p-eye"}, {"text", "P-eye Bright"}, {"cameraparam", "Bright"}}));

    row.updateALL(kCameras, 6); // the same choice again: no news
    QCOMPARE(bus.events.size(), 1);
    // Four entries have the id p-eye; the text P-eye Bright is what leads to the parameter Bright.
    row.saveData();
    QCOMPARE(model().usersettings.cameratyp, QString("p-eye"));
    QCOMPARE(model().usersettings.cameraparam, QString("Bright"));

    pick(row, 7);
    QCOMPARE(bus.events.size(), 2);
    QCOMPARE(bus.events[1].second.value("cameraparam").toString(), QString("Sun"));
    row.saveData();
    QCOMPARE(model().usersettings.cameraparam, QString("Sun"));
}

// Index -1 means the stored camera is not in the list: the prompt stays, nothing is announced and
// a save leaves the settings as they were.
void ScanSettingsPickersTest::cameraNotFoundSavesNothing()
{
    model().usersettings.cameratyp = "";
    model().usersettings.cameraparam = "";
    BusRecorder bus({GlobalEvent::BUTTON_CHANGE_CAMERA});
    DropDownButton row;
    row.create("Camera", {"..."});
    row.updateALL(kCameras, -1);
    QCOMPARE(row.picker()->button()->label(), QString("..."));
    QVERIFY(bus.events.isEmpty());
    row.saveData();
    QCOMPARE(model().usersettings.cameratyp, QString(""));
    QCOMPARE(model().usersettings.cameraparam, QString(""));
}

void ScanSettingsPickersTest::thermalTextsInUnit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("celsius") << "c" << QStringList{"Off", "-20°C to 100°C", "0°C to 250°C", "150°C to 900°C"};
    QTest::newRow("fahrenheit") << "f"
                                << QStringList{"Off", "-4°F to 212°F", "32°F to 482°F", "302°F to 1652°F"};
}

void ScanSettingsPickersTest::thermalTextsInUnit()
{
    QFETCH(QString, unit);
    // The unit decides which of the two texts an entry shows, so it is set before the fill.
    model().temperature.currentTemperatureID = unit;
    DropDownButtonTCam row;
    row.create("Thermal Camera", {"..."});
    row.updateALL(kThermal, 2);
    QTEST(texts(row), "entries");
    row.saveData();
    // Both units must lead back to the same id: "0°C to 250°C" and "32°F to 482°F" each save "2".
    QCOMPARE(model().usersettings.tcamera, QString("2"));
}

// The thermal row stays enabled for no camera and for the plain X-eye; the other cameras tried
// here grey it out. The chosen text is the one expected after a pick, not after the fill.
void ScanSettingsPickersTest::thermalFollowsCamera_data()
{
    QTest::addColumn<int>("camera");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("no camera") << 0 << true << "0°C to 250°C";
    QTest::newRow("x-eye") << 1 << true << "0°C to 250°C";
    QTest::newRow("x-eye with glowfill") << 2 << false << "Off";
    QTest::newRow("external camera") << 3 << false << "Off";
    QTest::newRow("p-eye") << 5 << false << "Off";
}

// Covers two ways to the same camera. When the screen is filled, a greyed-out thermal row still
// shows its stored range; when the operator picks such a camera, the row drops to Off. The thermal
// row is created before the camera's fill, so that it is already listening when the choice is
// announced.
void ScanSettingsPickersTest::thermalFollowsCamera()
{
    QFETCH(int, camera);
    QFETCH(bool, enabled);
    model().temperature.currentTemperatureID = "c";
    DropDownButton cameraRow;
    cameraRow.create("Camera", {"..."});
    DropDownButtonTCam thermal;
    thermal.create("Thermal Camera", {"..."});
    // The screen's order: camera first, so its choice sets the thermal row's state before that row's fill.
    cameraRow.updateALL(kCameras, camera);
    thermal.updateALL(kThermal, 2);
    QCOMPARE(thermal.picker()->isEnabled(), enabled);
    QCOMPARE(thermal.selectedText(), QString("0°C to 250°C")); // the stored range is shown

    // Going back to no camera first makes the pick below a real change for every line of the table
    // but the first.
    cameraRow.updateALL(kCameras, 0);
    pick(cameraRow, camera);
    QCOMPARE(thermal.picker()->isEnabled(), enabled);
    QTEST(thermal.selectedText(), "chosen");
    thermal.saveData(); // greyed out or not, the choice is saved
    QCOMPARE(model().usersettings.tcamera, enabled ? QString("2") : QString("0"));

    // Enabling the row does not bring the old range back: after a p-eye it stays at Off until
    // someone picks again.
    pick(cameraRow, 0); // enabled again, the choice stays
    QVERIFY(thermal.picker()->isEnabled());
    QTEST(thermal.selectedText(), "chosen");
}

// Saving looks the chosen text up in the list, and the last match wins. The two added entries have
// equal texts, so choosing index 4, whose id is "4", saves "5".
void ScanSettingsPickersTest::thermalSavedByTextLastWins()
{
    model().temperature.currentTemperatureID = "c";
    QList<TcameraEntry> list = kThermal;
    list << TcameraEntry{"4", "", ""} << TcameraEntry{"5", "", ""};
    DropDownButtonTCam row;
    row.create("Thermal Camera", {"..."});
    row.updateALL(list, 4);
    row.saveData();
    QCOMPARE(model().usersettings.tcamera, QString("5"));
}

// The dispatcher outlives the rows, so a listener left behind would be called for a destroyed row.
// The checks inside the block show that the rows did listen; without them the checks after it
// could pass for nothing.
void ScanSettingsPickersTest::rowsStopListeningWhenGone()
{
    auto *dispatcher = GlobalEventDispatcher::instance();
    {
        DropDownButtonTarget target;
        target.create("Destination", {"Intern"});
        DropDownButtonTCam thermal;
        thermal.create("Thermal Camera", {"..."});
        QVERIFY(dispatcher->hasEventListener(GlobalEvent::SCANNER_MOUNTED_CHANGE));
        QVERIFY(dispatcher->hasEventListener(GlobalEvent::BUTTON_CHANGE_CAMERA));
    }
    QVERIFY(!dispatcher->hasEventListener(GlobalEvent::SCANNER_MOUNTED_CHANGE));
    QVERIFY(!dispatcher->hasEventListener(GlobalEvent::BUTTON_CHANGE_CAMERA));
}

QTEST_MAIN(ScanSettingsPickersTest)
#include "tst_ScanSettingsPickers.moc"
