/*
 * Drives the scan settings screen inside a stage with a navigator and a main drawer, and compares
 * its rows with the scanner model before and after the operator leaves. Each test fills the model
 * first and then shows the screen, because the rows take their values from it. Yes, No and Back
 * are judged by two traces: the records in the model and the events a BusRecorder noted. The
 * stage, the recorder and the listeners are rebuilt for each test, and the shared model is reset
 * at its end.
 */
#include "screens/ScanSettingsScreen.h"

#include "buttons/CheckWithLabelButton.h"
#include "buttons/DropDownButton.h"
#include "buttons/DropDownButtonTCam.h"
#include "buttons/DropDownButtonTarget.h"
#include "buttons/InputActiveButton.h"
#include "buttons/PlusMinusButton.h"
#include "buttons/PlusMinusButtonQuality.h"
#include "buttons/PlusMinusButtonSubScan.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/KitTime.h"
#include "kit/Label.h"
#include "kit/LayerFreeze.h"
#include "kit/PickerList.h"
#include "kit/ScreenHeader.h"
#include "kit/TextInput.h"
#include "screens/SlideMenu.h"
#include "support/BusRecorder.h"
#include "support/ConnectedScanner.h"
#include "support/ui/DrawerStage.h"

#include <QPointer>
#include <QtTest>

#include <memory>

namespace
{
// Factor handed to KitTime, so that fades and delays run shorter than on the device.
constexpr double kClock = 0.2;

// Builds one entry of the resolution list. A resolution id appears once for each quality it
// offers, so only id, name and quality differ between the entries here.
ResolutionEntry resolution(const QString &id, const QString &name, const QString &quality)
{
    return {id, name, quality, {}, {}, {}, "60"};
}

// What the connect sequence leaves in the model: stored settings, resolutions, accessories and drives.
void storeScannerSettings()
{
    ScannerData &data = scannerModel();
    // The qualities limit what the minus buttons can reach: d offers l and n, f offers n and h, h
    // offers only h. Going from f to d with quality n therefore keeps n, and one more step down in
    // quality gives l.
    data.resolutions.resolution = {resolution("d", "1/10", "l"), resolution("d", "1/10", "n"),
                                   resolution("f", "1/5", "n"), resolution("f", "1/5", "h"),
                                   resolution("h", "1/2", "h")};
    // Four entries share the id p-eye and differ only in name and parameter, so a stored camera
    // can be found again only by cameratyp and cameraparam together.
    data.support.camera = {{"", "Off", "Normal"},
                           {"x-eye", "X-eye", "Normal"},
                           {"p-eye", "P-eye Dark", "Dark"},
                           {"p-eye", "P-eye Normal", "Normal"},
                           {"p-eye", "P-eye Bright", "Bright"},
                           {"p-eye", "P-eye Sun", "Sun"}};
    data.support.tcamera = {{"0", "Off", "Off"}, {"1", "-20°C to 100°C", "-4°F to 212°F"}};
    data.temperature.currentTemperatureID = "c";
    data.userstatus.mounted.intern = {"1", "70", "Intern", "intern"};
    data.userstatus.mounted.usb1 = {"1", "40", "USB P1", "usb1"};
    // The leading "0" sets this drive apart from the two mounted ones above, which carry "1".
    data.userstatus.mounted.usb2 = {"0", "0", "USB P2", "usb2"};
    data.localStore.subScan = "h";
    data.showAdd.visible = true;
    UsersettingsRecord &s = data.usersettings;
    s.resolution = "f";
    s.quality = "n";
    s.drive = "intern";
    s.cameratyp = "p-eye";
    s.cameraparam = "Sun";
    s.tcamera = "0";
    s.uselevel = "1";
    s.comment = "north wall";
    // The two positions differ on purpose, so a test can tell which of them the row shows.
    s.position = "2";
    s.positionnext = "3";
    s.username = "Kim";
    s.add = "k=v";
    s.file = "Scan_002";
    s.filenext = "Scan_003";
}
} // namespace

// The scan settings screen: its sections and rows as a fill leaves them, what Yes writes and in which
// order, that No, Back and an early Yes write nothing, and its freezing around the drawer.
class TestScanSettingsScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<DrawerStage> stage;
    // Handed out by the stage and set again in each init(), so it is valid only as long as the
    // current stage.
    SlideMenu *menu = nullptr;
    // A QPointer, because the test does not own the screen: it turns null when the screen object
    // is deleted.
    QPointer<ScanSettingsScreen> screen;
    std::unique_ptr<BusRecorder> bus;

    void showScanSettings()
    {
        // The rows are not there at once after the switch. The waits below hold the test until the
        // sub-scan row exists and the last section has faded in, so that later steps do not act on
        // a half-built screen.
        QVERIFY(stage->showAndSettle("scanSettingsScreen"));
        screen = qobject_cast<ScanSettingsScreen *>(stage->navigator->activeScreen());
        QVERIFY(screen);
        QTRY_VERIFY(screen->subScanRow());
        QTRY_COMPARE(screen->additionalSection()->opacity(), 1.0); // faded in
    }

private Q_SLOTS:
    void initTestCase() { KitTime::setFactor(kClock); }

    void init()
    {
        stage = DrawerStage::withEnglishTexts();
        menu = stage->addMainDrawer();
        stage->addScreenWithDrawer<ScanSettingsScreen>("scanSettingsScreen", menu);
        // Only these three types are recorded. Wherever a test expects a single navigator event,
        // it thereby also shows that nothing was stored and no order went to the scanner.
        bus = std::make_unique<BusRecorder>(QStringList{GlobalEvent::LOCAL_STORAGE_SAVE,
                                                        GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE,
                                                        GlobalEvent::CHANGE_NAVIGATOR_SCREEN});
    }

    void cleanup()
    {
        // First of all, because the snapshot listener of the saving test refers to a local of a
        // function that has returned by now. An event raised while the stage is taken down must
        // not reach it.
        GlobalEventDispatcher::instance()->removeAllListeners(this);
        bus.reset();
        // The screen goes before the model is reset, so no living row is left to react to the
        // reset.
        stage.reset();
        DynamicConfig::instance()->resetForTests();
    }

    void sectionsAndHeader_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("tablet") << 1.0;
        QTest::newRow("desktop half size") << 0.5;
    }

    void sectionsAndHeader()
    {
        QFETCH(double, scale);
        // Set before the screen is shown, so that the layout is built with this scale.
        DynamicConfig::instance()->setValue("scale", scale);
        connectScanner();
        storeScannerSettings();
        showScanSettings();
        QCOMPARE(screen->header()->title(), QString("Scan Settings"));
        // No, then Yes last on the right, 40 apart.
        QCOMPARE(screen->header()->rightItems(),
                 (QList<QQuickItem *>{screen->noButton(), screen->yesButton()}));
        // The gap is compared with a plain 40 in both rows: unlike the sizes below, it does not
        // follow the scale.
        QCOMPARE(screen->yesButton()->x() - (screen->noButton()->x() + screen->noButton()->width()), 40.0);

        // At scale 1 a row is 70, a gap 20 and a title bar 90 high. Basic then starts at 110,
        // Project at 110 + 524 + 20 + 90 + 20 = 764, and Additional at 764 + 252 + 130 = 1146. At
        // scale 0.5 all of these halve.
        const double row = 70 * scale, gap = 20 * scale, band = 90 * scale;
        QCOMPARE(screen->scroll()->y(), 100 * scale);
        QCOMPARE(screen->basicSection()->height(), 524 * scale);
        QCOMPARE(screen->projectSection()->height(), 252 * scale);
        QCOMPARE(screen->additionalSection()->height(), 5 * row + 4 * gap);
        // Title bar, gap, Basic, gap, title bar, gap, Project, ...
        QCOMPARE(screen->basicSection()->y(), band + gap);
        QCOMPARE(screen->projectSection()->y(), band + gap + 524 * scale + gap + band + gap);
        QCOMPARE(screen->additionalSection()->y(),
                 screen->projectSection()->y() + 252 * scale + gap + band + gap);
        QCOMPARE(screen->qualityRow()->y(), row + gap);
        QCOMPARE(screen->levelRow()->y(), 5 * (row + gap));
    }

    void openedBeforeTheSettingsCame()
    {
        connectScanner();
        scannerModel().localStore.subScan = "h"; // nothing of the user settings has arrived
        showScanSettings();
        // The rows show stand-by texts here instead of stored values. isFilled() tells the two
        // states apart, and as long as it is false Yes must not write those texts back.
        QVERIFY(!screen->isFilled());
        QCOMPARE(screen->resolutionRow()->valueText(), QString("6.3mm"));
        QCOMPARE(screen->qualityRow()->valueText(), QString("Normal"));
        QCOMPARE(screen->destinationRow()->picker()->button()->label(), QString("Intern"));
        QCOMPARE(screen->cameraRow()->picker()->button()->label(), QString("..."));
        QCOMPARE(screen->thermalRow()->picker()->button()->label(), QString("..."));
        QVERIFY(!screen->levelRow()->check()->isChecked());
        QCOMPARE(screen->commentRow()->text(), QString());
        QCOMPARE(screen->subScanRow()->valueText(), QString("6.3mm"));
        QCOMPARE(screen->levelRow()->caption()->text(), QString("Level"));
        // The row object exists, but it is not part of the section until showAdd is visible; it
        // has no parent item rather than being merely invisible.
        QVERIFY(!screen->addRow()->parentItem()); // no showAdd yet

        screen->yesButton()->trigger();
        // The recorder was not cleared after opening, so this also shows that opening the screen
        // raised none of the three recorded events.
        QCOMPARE(bus->types(), QStringList{GlobalEvent::CHANGE_NAVIGATOR_SCREEN});
        QCOMPARE(bus->events[0].second.value(BusRequests::TO_SCREEN).toString(), ScreenId::mainMenu);
        // Still equal to a fresh record: neither the default resolution nor the preselected drive
        // was saved.
        QCOMPARE(scannerModel().usersettings, UsersettingsRecord{});
        QCOMPARE(scannerModel().localStore.subScan, QString("h"));
    }

    void filledFromTheStoredSettings()
    {
        connectScanner();
        storeScannerSettings();
        showScanSettings();
        QVERIFY(screen->isFilled());
        QCOMPARE(screen->resolutionRow()->valueText(), QString("1/5"));
        QCOMPARE(screen->qualityRow()->valueText(), QString("Normal"));
        QCOMPARE(screen->destinationRow()->selectedText(), QString("Intern"));
        QCOMPARE(screen->cameraRow()->selectedText(),
                 QString("P-eye Sun")); // the fourth p-eye, not the first
        QCOMPARE(screen->thermalRow()->selectedText(), QString("Off"));
        QVERIFY(!screen->thermalRow()->picker()->isEnabled()); // a p-eye camera greys it out
        QVERIFY(screen->levelRow()->check()->isChecked());
        QCOMPARE(screen->positionRow()->text(), QString("3")); // the next position
        QCOMPARE(screen->operatorRow()->text(), QString("Kim"));
        QCOMPARE(screen->addRow()->text(), QString("k=v"));
        // The sub-scan resolution comes from localStore, not from the user settings: "h" there is
        // named 1/2, while the main resolution "f" is 1/5.
        QCOMPARE(screen->subScanRow()->valueText(), QString("1/2"));
        QVERIFY(!LayerFreeze::isFrozen(screen->basicSection()));
    }

    void levelCaptionAndAddRow_data()
    {
        QTest::addColumn<QString>("compensator");
        QTest::addColumn<bool>("showAdd");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("uselevel");
        // A checked level row is saved as "2" when the scanner has a compensator and as "1"
        // otherwise. An empty compensator counts as none, and the caption follows the same choice.
        QTest::newRow("compensator, add shown") << "1" << true << "Compensator"
                                                << "2";
        QTest::newRow("spirit level, add hidden") << "0" << false << "Level"
                                                  << "1";
        QTest::newRow("no info") << "" << true << "Level"
                                 << "1";
    }

    void levelCaptionAndAddRow()
    {
        QFETCH(QString, compensator);
        QFETCH(bool, showAdd);
        connectScanner();
        storeScannerSettings();
        scannerModel().info.compensator = compensator;
        scannerModel().showAdd.visible = showAdd;
        showScanSettings();
        QTEST(screen->levelRow()->caption()->text(), "caption");
        QCOMPARE(screen->addRow()->parentItem() == screen->additionalSection(), showAdd);
        // With the add row there are five rows, 350 + 80 = 430; without it four, 280 + 60 = 340.
        // The sub-scan row moves up by one row and gap, from 360 to 270.
        QCOMPARE(screen->additionalSection()->height(), showAdd ? 5 * 70.0 + 4 * 20 : 4 * 70.0 + 3 * 20);
        QCOMPARE(screen->subScanRow()->y(), showAdd ? 4 * 90.0 : 3 * 90.0);

        screen->addRow()->input()->setText("edited"); // hidden: saved as it stands, still filled
        screen->yesButton()->trigger();
        QTEST(scannerModel().usersettings.uselevel, "uselevel");
        QCOMPARE(scannerModel().usersettings.add, QString("edited"));
    }

    void yesSavesEveryRowThenGoesHome()
    {
        connectScanner();
        storeScannerSettings();
        showScanSettings();
        // Sub-scan goes first and the main resolution after it. The values compared below show
        // that they stay separate: sub-scan ends at f, the resolution at d.
        screen->subScanRow()->minusButton()->trigger();    // 1/5; normal stays
        screen->resolutionRow()->minusButton()->trigger(); // 1/10; normal stays
        screen->qualityRow()->minusButton()->trigger();    // low
        screen->destinationRow()->picker()->setSelectedIndex(1);
        screen->cameraRow()->picker()->setSelectedIndex(1); // x-eye
        // The thermal choice is made after leaving the p-eye camera, which had greyed this row
        // out.
        screen->thermalRow()->picker()->setSelectedIndex(1);
        screen->levelRow()->check()->setChecked(false);
        screen->commentRow()->input()->setText("south wall");
        screen->positionRow()->input()->setText("7");
        screen->operatorRow()->input()->setText("Lee");
        // Drops what the changes above may have raised, so that only the events of Yes are
        // compared.
        bus->clear();

        // Copy of the settings at the moment the save event passes. Compared with the final
        // record, it shows that nothing is written after the store request.
        UsersettingsRecord whenStored;
        GlobalEventDispatcher::instance()->addEventListener(
            GlobalEvent::LOCAL_STORAGE_SAVE, this, "snapshot",
            [&](GlobalEvent &) { whenStored = scannerModel().usersettings; });
        screen->yesButton()->trigger();

        QCOMPARE(bus->types(),
                 (QStringList{GlobalEvent::LOCAL_STORAGE_SAVE, GlobalEvent::CHANGE_NAVIGATOR_SCREEN}));
        QCOMPARE(bus->events[0].second.value("item").toString(), QString("subScan"));
        QCOMPARE(bus->events[0].second.value("data").toString(), QString("f"));
        QCOMPARE(bus->events[1].second.value(BusRequests::TO_SCREEN).toString(), ScreenId::mainMenu);
        // The sub-scan row saves last: everything else is in place when it is stored.
        const UsersettingsRecord &s = scannerModel().usersettings;
        QCOMPARE(whenStored, s);
        QCOMPARE(s.resolution, QString("d"));
        QCOMPARE(s.quality, QString("l"));
        QCOMPARE(s.drive, QString("usb1"));
        // Yes also moves the current drive, not only the drive in the user settings.
        QCOMPARE(scannerModel().currentDrive, QString("usb1"));
        QCOMPARE(s.cameratyp, QString("x-eye"));
        // The parameter comes from the chosen camera entry, so the stored "Sun" of the p-eye must
        // not survive the change to x-eye.
        QCOMPARE(s.cameraparam, QString("Normal"));
        QCOMPARE(s.tcamera, QString("1"));
        QCOMPARE(s.uselevel, QString("0"));
        QCOMPARE(s.comment, QString("south wall"));
        // The one edited number goes into both fields, although they began as 2 and 3.
        QCOMPARE(s.position, QString("7"));
        QCOMPARE(s.positionnext, QString("7"));
        QCOMPARE(s.username, QString("Lee"));
        QCOMPARE(s.add, QString("k=v"));
        // The next file name has no row on this screen and must come through a save unchanged.
        QCOMPARE(s.filenext, QString("Scan_003"));
        QCOMPARE(scannerModel().localStore.subScan, QString("f"));
    }

    void noAndBackSaveNothing_data()
    {
        QTest::addColumn<bool>("back");
        QTest::newRow("no") << false;
        QTest::newRow("back key") << true;
    }

    void noAndBackSaveNothing()
    {
        QFETCH(bool, back);
        connectScanner();
        storeScannerSettings();
        // A copy, not a reference: it has to keep the values from before the edits to compare with
        // afterwards.
        const UsersettingsRecord stored = scannerModel().usersettings;
        showScanSettings();
        screen->destinationRow()->picker()->setSelectedIndex(1);
        // The index alone only sets the selection. The signal is emitted by hand to run what a
        // real pick triggers, which is why currentDrive is usb1 at the end although nothing was
        // saved.
        Q_EMIT screen->destinationRow()->picker()->picked(1); // as the operator picks "USB P1"
        screen->commentRow()->input()->setText("changed");
        screen->subScanRow()->minusButton()->trigger();
        bus->clear();

        if (back)
            screen->onBackButton();
        else
            screen->noButton()->trigger();
        QCOMPARE(bus->types(), QStringList{GlobalEvent::CHANGE_NAVIGATOR_SCREEN});
        QCOMPARE(scannerModel().usersettings, stored);
        QCOMPARE(scannerModel().localStore.subScan, QString("h"));
        // The pick itself already took effect.
        QCOMPARE(scannerModel().currentDrive, QString("usb1"));
    }

    void yesBeforeTheRowsExist()
    {
        connectScanner();
        storeScannerSettings();
        const UsersettingsRecord stored = scannerModel().usersettings;
        // Initialized by hand and never shown by the navigator, so Yes arrives before the rows are
        // built. It must still lead away and leave the stored settings alone.
        ScanSettingsScreen early;
        early.initialize();
        QVERIFY(!early.basicSection()->isVisible());
        early.yesButton()->trigger();
        QCOMPARE(bus->types(), QStringList{GlobalEvent::CHANGE_NAVIGATOR_SCREEN});
        QCOMPARE(scannerModel().usersettings, stored);
    }

    void frozenWhileTheDrawerIsOpenFromTheHeader_data()
    {
        QTest::addColumn<bool>("screenChange");
        QTest::newRow("plain close thaws") << false;
        QTest::newRow("close that showed a screen stays frozen") << true;
    }

    void frozenWhileTheDrawerIsOpenFromTheHeader()
    {
        QFETCH(bool, screenChange);
        connectScanner();
        storeScannerSettings();
        showScanSettings();
        screen->menuButton()->trigger();
        QVERIFY(LayerFreeze::isFrozen(screen->basicSection()));
        QTRY_VERIFY(menu->isOpen());
        // Set while the drawer is open, because the closing tap that follows is what has to take
        // it into account.
        DynamicConfig::instance()->setValue("screenChange", screenChange);
        screen->menuButton()->trigger();
        QTRY_VERIFY(!menu->isOpen());
        if (screenChange) {
            // Staying frozen can't be polled for: the test has to let the time pass in which a
            // thaw would have come and then look once.
            QTest::qWait(KitTime::ms(0.6));
            QVERIFY(LayerFreeze::isFrozen(screen->additionalSection()));
        } else {
            QTRY_VERIFY(!LayerFreeze::isFrozen(screen->additionalSection()));
        }
    }

    void rowsLeaveTheBusWithTheScreen()
    {
        connectScanner();
        storeScannerSettings();
        showScanSettings();
        auto *dispatcher = GlobalEventDispatcher::instance();
        // The check asks for listeners of any owner. It must hold while the screen is up, or the
        // negative checks below would prove nothing; the recorder does not listen to these types.
        QVERIFY(dispatcher->hasEventListener(GlobalEvent::SCANNER_MOUNTED_CHANGE));
        QVERIFY(stage->showAndSettle("mainMenu"));
        QVERIFY(!dispatcher->hasEventListener(GlobalEvent::SCANNER_MOUNTED_CHANGE));
        QVERIFY(!dispatcher->hasEventListener(GlobalEvent::BUTTON_CHANGE_CAMERA));
        QVERIFY(!dispatcher->hasEventListener(GlobalEvent::BUTTON_CHANGE_RESOLUTION));
    }
};

QTEST_MAIN(TestScanSettingsScreen)
#include "tst_ScanSettingsScreen.moc"
