/*
 * Checks three helpers as plain values, without a screen, a bus or a scanner. The folder memory
 * turns a wanted folder into a request, or into nothing if that folder was the last one asked for,
 * and tracks the path for the back button. The drive list filters the mounted drives and maps a
 * shown name to its id. The entries turn a folder listing into row maps with label, type, path and
 * icon.
 */
#include "screens/DataManagerDriveList.h"
#include "screens/DataManagerEntries.h"
#include "screens/DataManagerFolderMemory.h"

#include <QtTest>

namespace
{
// Only the file name is set, as the rows checked here depend on nothing else of an entry.
FtpEntry entry(const QString &name)
{
    FtpEntry e;
    e.file = name;
    return e;
}

// The first field is the mounted flag, "1" or "0"; the last is the id used to select a drive, and
// the one before it is the name shown. The internal drive is mounted in each case.
MountedRecord drives(bool usb1, bool usb2)
{
    MountedRecord m;
    m.intern = {"1", "50", "Internal", "intern"};
    m.usb1 = {usb1 ? "1" : "0", "10", "USB 1", "usb1"};
    m.usb2 = {usb2 ? "1" : "0", "20", "USB 2", "usb2"};
    return m;
}
} // namespace

// The data manager's rules without a window: what it asks for, what the back button does, the drives it
// offers and the rows a listing gives.
class TestDataManagerRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aFolderIsNotAskedForTwiceInARow()
    {
        DataManagerFolderMemory memory;
        // The start value differs from the root's empty path, so the first request for the root is
        // not taken for a repeat.
        QCOMPARE(memory.oldFtpFolderUrl(), QString("-"));
        auto root = memory.checkFolder("");
        QVERIFY(root); // the first request always goes out
        QCOMPARE(root->ftpCommandParams, QString());
        QCOMPARE(root->selectedFolder, QString());
        QVERIFY(!memory.checkFolder("")); // the root again: nothing

        auto a = memory.checkFolder("A/B");
        QVERIFY(a);
        // The command gets a leading slash that the remembered folder lacks; the root is the
        // exception and stays empty.
        QCOMPARE(a->ftpCommandParams, QString("/A/B"));
        QCOMPARE(a->selectedFolder, QString("A/B"));
        QVERIFY(!memory.checkFolder("A/B"));
        QVERIFY(!memory.checkFolder("")); // "" keeps the folder to list next, which was just asked for
        QCOMPARE(memory.ftpFolderUrl(), QString("A/B"));
    }

    void aDriveSwitchForgetsTheFolderAskedForOnTheOldDrive()
    {
        DataManagerFolderMemory memory;
        memory.checkFolder("");
        memory.checkFolder("Scans");
        memory.enterFolder("Scans");
        memory.driveSwitched();
        QCOMPARE(memory.returnPath(), QString());
        // "Scans" was already asked for above and would be refused as a repeat, had the switch not
        // forgotten it.
        const auto again = memory.checkFolder("Scans");
        QVERIFY(again);
        QCOMPARE(again->ftpCommandParams, QString("/Scans"));
        // The root listed by the switch is what was asked for last.
        memory.driveSwitched();
        QVERIFY(!memory.checkFolder(""));
    }

    void backGoesUpOneLevel_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("params");
        QTest::newRow("A/B/C to A/B") << "A/B/C"
                                      << "A/B"
                                      << "B"
                                      << "/A/B";
        QTest::newRow("A/B to A") << "A/B"
                                  << "A"
                                  << "A"
                                  << "/A";
        QTest::newRow("A to the root") << "A"
                                       << ""
                                       << "Root"
                                       << "";
        QTest::newRow("the root stays") << ""
                                        << ""
                                        << "Root"
                                        << "";
    }
    void backGoesUpOneLevel()
    {
        QFETCH(QString, shown);
        QFETCH(QString, parent);
        QFETCH(QString, title);
        QFETCH(QString, params);
        DataManagerFolderMemory memory;
        // The root row needs another folder first. If the root itself were the last one asked for,
        // the request after back() would be a repeat and give nothing.
        memory.checkFolder(shown.isEmpty() ? QString("X") : shown);
        memory.enterFolder(shown);
        // back() returns the title of the folder above, its last path part: from "A/B/C" that is
        // "B", and "Root" once the path is empty.
        QCOMPARE(memory.back(), title);
        QCOMPARE(memory.returnPath(), parent);
        // An empty path means the folder kept as next to list, so for "A" this gives the root only
        // because "A" is no longer kept by now.
        const auto request = memory.checkFolder(memory.returnPath());
        QVERIFY(request);
        QCOMPARE(request->ftpCommandParams, params);
    }

    void theDriveListOffersTheInternalDriveAndTheMountedOnes_data()
    {
        QTest::addColumn<bool>("usb1");
        QTest::addColumn<bool>("usb2");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("marked");
        QTest::newRow("no USB") << false << false << "intern" << QStringList{"Internal"} << 0;
        QTest::newRow("both") << true << true << "intern" << QStringList{"Internal", "USB 1", "USB 2"} << 0;
        // The mark is a position in the filtered list: with usb1 missing, usb2 moves up to index
        // 1.
        QTest::newRow("usb2 only, marked")
            << false << true << "usb2" << QStringList{"Internal", "USB 2"} << 1;
        // A selected drive that is not offered falls back to the internal one at index 0.
        QTest::newRow("unmounted drive asked for")
            << false << false << "usb1" << QStringList{"Internal"} << 0;
    }
    void theDriveListOffersTheInternalDriveAndTheMountedOnes()
    {
        QFETCH(bool, usb1);
        QFETCH(bool, usb2);
        QFETCH(QString, selected);
        QFETCH(QStringList, names);
        QFETCH(int, marked);
        const DataManagerDriveList list(drives(usb1, usb2), selected);
        QCOMPARE(list.names(), names);
        QCOMPARE(list.markedIndex(), marked);
    }

    void aPickedNameGivesItsDriveId()
    {
        const DataManagerDriveList list(drives(true, true), "intern");
        QCOMPARE(list.sendOf("Internal"), std::optional<QString>("intern"));
        QCOMPARE(list.sendOf("USB 2"), std::optional<QString>("usb2"));
        // An unknown name gives no id at all, not the internal drive as a default.
        QCOMPARE(list.sendOf("Floppy"), std::nullopt);
        // Two drives of one name: the first in the order intern, usb1, usb2 wins.
        MountedRecord same = drives(true, true);
        same.usb2.name = "USB 1";
        QCOMPARE(DataManagerDriveList(same, "intern").sendOf("USB 1"), std::optional<QString>("usb1"));
    }

    void aListingGivesFoldersFirstThenScans_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("target");
        // In the root a path is the bare name, without a leading slash; below it the folder and a
        // slash come first, as in "A/B/Site".
        QTest::newRow("root") << "" << QStringList{"Site", "Old", "Scan_001", "Scan_002"} << "";
        QTest::newRow("A/B") << "A/B" << QStringList{"A/B/Site", "A/B/Old", "A/B/Scan_001", "A/B/Scan_002"}
                             << "A/B";
    }
    void aListingGivesFoldersFirstThenScans()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, paths);
        QFETCH(QString, target);
        FtpFolderRecord listing;
        listing.selectedFolder = folder;
        // The link hands the scans with the ".qvs" already cut; projects are not shown.
        listing.currentFiles = {entry("Scan_001"), entry("Scan_002")};
        listing.currentFolder = {entry("Site"), entry("Old")};
        listing.currentProjectFiles = {entry("Site_A")};
        // Two folders and two scans; the project file is left out of the count.
        QCOMPARE(DataManagerEntries::count(listing), 4);
        QStringList gotPaths;
        for (int i = 0; i < 4; ++i)
            gotPaths << DataManagerEntries::rowAt(listing, i).value("path").toString();
        QCOMPARE(gotPaths, paths);
        // The index just past the last row gives an empty map.
        QVERIFY(DataManagerEntries::rowAt(listing, 4).isEmpty());
        const QVariantMap folderRow = DataManagerEntries::rowAt(listing, 0);
        const QVariantMap scanRow = DataManagerEntries::rowAt(listing, 2);
        QCOMPARE(folderRow.value("label").toString(), QString("Site"));
        QCOMPARE(folderRow.value("typ").toString(), QString("Folder"));
        // Only a scan row has a target, the folder it lies in. In the root that is an empty
        // string, so the key's presence, not its value, tells the two kinds apart here.
        QVERIFY(!folderRow.contains("target"));
        QCOMPARE(DataManagerEntries::iconOf(folderRow), QString("Folder_close_icon"));
        QCOMPARE(scanRow.value("label").toString(), QString("Scan_001"));
        QCOMPARE(scanRow.value("typ").toString(), QString("Qvs"));
        QCOMPARE(scanRow.value("target").toString(), target);
        QCOMPARE(DataManagerEntries::iconOf(scanRow), QString("File_qvs_icon"));
    }
};

// Creates a QCoreApplication only, so nothing in this test may need windows or fonts.
QTEST_GUILESS_MAIN(TestDataManagerRules)
#include "tst_DataManagerRules.moc"
