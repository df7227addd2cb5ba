/*
 * Feeds the data manager made-up folder listings over the event bus and checks what it shows and
 * what it asks for. Before each case the shared scanner model gets a connected scanner, user
 * settings and a mounted internal drive, and a recorder is started on the bus. A case opens the
 * screen, delivers a listing, taps rows by index and then reads orders, toasts and dialogs from
 * the recorder. The recorded orders hold only names, so the FTP command and its path are read from
 * the scanner model.
 */
#include "screens/DataManagerScreen.h"

#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/Drawer.h"
#include "kit/KitTime.h"
#include "locale/LocaleText.h"
#include "support/BusRecorder.h"
#include "support/ConnectedScanner.h"
#include "support/ui/DrawerStage.h"

#include <QtTest>

#include <memory>

namespace
{
// Sets the name alone; the other fields keep their defaults.
FtpEntry named(const QString &name)
{
    FtpEntry e;
    e.file = name;
    return e;
}
} // namespace

// The data manager's reactions without a window: listing results, the tap lock and names that cannot
// go into an FTP command.
class TestDataManagerScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<DrawerStage> stage;
    std::unique_ptr<BusRecorder> bus;

    DataManagerScreen *screen() const
    {
        return qobject_cast<DataManagerScreen *>(stage->navigator->activeScreen());
    }
    // Plays the scanner's answer to a folder request. The code is an FTP reply: 226 stands for a
    // completed transfer, 450 for a request that was not carried out.
    void listing(const QString &folder, const QString &code, const QStringList &folders,
                 const QStringList &scans)
    {
        FtpFolderRecord record;
        record.selectedFolder = folder;
        record.ftpReturn = code;
        for (const QString &f : folders)
            record.currentFolder << named(f);
        for (const QString &s : scans)
            record.currentFiles << named(s);
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::FTP_CHANGE_FOLDER,
                                                         QVariant::fromValue(record));
    }
    void open() { QVERIFY(stage->showAndSettle("datamangerScreen")); }
    // Looks a row up by its label, so that cases need not know the order in which the screen lists
    // entries; -1 if no row has it.
    int indexOf(const QString &label) const
    {
        const QVariantList rows = screen()->list()->dataProvider();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].toMap().value("label").toString() == label)
                return i;
        }
        return -1;
    }

private Q_SLOTS:
    void initTestCase() { KitTime::setFactor(0.05); }

    void init()
    {
        stage = DrawerStage::withEnglishTexts();
        // The scanner model is shared by all cases, so these values are set anew each time; one
        // case switches the user settings off.
        connectScanner();
        scannerModel().hasUsersettings = true;
        scannerModel().currentDrive = "intern";
        scannerModel().userstatus.mounted.intern = {"1", "50", "Internal", "intern"};
        stage->navigator->addScreen("datamangerScreen", ScreenNavigatorItem::of<DataManagerScreen>({}));
        // Started after the stage is set up, so a case's record begins with its own visit to the
        // screen.
        bus = std::make_unique<BusRecorder>(BusRecorder::screenRequests());
    }

    void cleanup()
    {
        bus.reset();
        stage.reset();
    }

    void aVisitStartsAtTheRootOfTheCurrentDrive()
    {
        open();
        QCOMPARE(bus->orders(), QList<QStringList>{{"FTPCommand"}});
        QCOMPARE(scannerModel().ftpCommand, QString("LIST"));
        // LIST with no path means the root of the drive.
        QCOMPARE(scannerModel().ftpCommandParams, QString());
        QCOMPARE(screen()->sectionTitle(), QString("Root"));
        QVERIFY(!screen()->backButton()->isVisible());
        // Its style must not wipe the back icon set on it.
        const auto icon = screen()->backButton()->currentIcon();
        QVERIFY(icon && !icon->layers.isEmpty());
        QCOMPARE(icon->layers.first().image, QString("Folder_back_icon"));
    }

    void withoutUserSettingsNothingIsListed()
    {
        scannerModel().hasUsersettings = false;
        open();
        QVERIFY(bus->orders().isEmpty());
        QVERIFY(screen()->driveList()->dataProvider().isEmpty());
    }

    void aFailedListingSaysSoAndKeepsTheWayBackUp()
    {
        open();
        listing("", "226", {"A"}, {"Scan_1"});
        screen()->onRendererTouched(indexOf("A"));
        // The title changes with the tap, before the folder's listing has arrived.
        QCOMPARE(screen()->sectionTitle(), QString("A"));
        QVERIFY(!screen()->backButton()->isVisible()); // shown when A's listing arrives
        listing("A", "450", {}, {});                   // given up, or refused
        QVERIFY(screen()->list()->dataProvider().isEmpty());
        QCOMPARE(bus->toasts(), QStringList{localeText("MSG_FOLDER_FAILED")});
        QCOMPARE(screen()->sectionTitle(), QString("A"));
        QVERIFY(screen()->backButton()->isVisible());
        // One level up from A is the root, so the title changes back and the requested path is
        // empty again.
        screen()->backButton()->trigger();
        QCOMPARE(screen()->sectionTitle(), QString("Root"));
        QCOMPARE(scannerModel().ftpCommandParams, QString());

        // At the root there is no way up to keep.
        listing("", "450", {}, {});
        QVERIFY(!screen()->backButton()->isVisible());
    }

    void aSecondTapWithinTheLockCountsForNothing()
    {
        open();
        listing("", "226", {"A", "B"}, {});
        // Drops the order made by the visit itself, so the counts below are those of the taps: one
        // after two quick taps, two once the lock has ended.
        bus->clear();
        screen()->onRendererTouched(indexOf("A"));
        screen()->onRendererTouched(indexOf("B"));
        QCOMPARE(bus->orders().size(), 1);
        // The path must still be that of A: a locked tap may not touch the model either.
        QCOMPARE(scannerModel().ftpCommandParams, QString("/A"));
        QTRY_VERIFY(!screen()->isTapLocked());
        screen()->onRendererTouched(indexOf("B"));
        QCOMPARE(bus->orders().size(), 2);
    }

    void aScanInTheRootAsksHowToOpenIt()
    {
        open();
        listing("", "226", {}, {"Scan_100"});
        // The scan is the only entry listed, so its index is 0.
        screen()->onRendererTouched(0);
        QCOMPARE(bus->count(GlobalEvent::DIALOG_SHOW_DIALOG), 1);
        // The choice is left in the scanner model as folder, name and drive; the folder is empty
        // for the root.
        QCOMPARE(scannerModel().picUrl, QString());
        QCOMPARE(scannerModel().picLabel, QString("Scan_100"));
        QCOMPARE(scannerModel().drive, QString("intern"));
        QVERIFY(!scannerModel().lastScan);
    }

    void aNameWithAControlCharacterGivesAToastAndNoRequest_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("folder") << true;
        QTest::newRow("scan") << false;
    }
    void aNameWithAControlCharacterGivesAToastAndNoRequest()
    {
        open();
        QFETCH(bool, folder);
        // FTP ends a command at CR LF, so with this name one request would turn into two.
        const QString bad = "Site\r\nDELE x";
        if (folder)
            listing("", "226", {bad}, {});
        else
            listing("", "226", {}, {bad});
        bus->clear();
        screen()->onRendererTouched(0);
        QVERIFY(bus->orders().isEmpty());
        QCOMPARE(bus->count(GlobalEvent::DIALOG_SHOW_DIALOG), 0);
        QCOMPARE(bus->toasts(), QStringList{localeText("MSG_NAME_UNUSABLE")});
        // The refused tap must not have entered the folder either.
        QCOMPARE(screen()->sectionTitle(), QString("Root"));
    }
};

QTEST_MAIN(TestDataManagerScreen)
#include "tst_DataManagerScreen.moc"
