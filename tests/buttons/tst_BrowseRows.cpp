/*
 * Drives the project, file and path rows, where a value is typed or picked from a listing of the
 * scanner's folders. The path row orders a listing by staging a command in the shared scanner data
 * and sending an order; the answer comes back as an event that every row hears and takes its own
 * part from. The tests play that answer themselves, so they can look at the rows between order and
 * arrival. Rows must exist before the answer is dispatched. Saving writes the typed text into the
 * user settings.
 */
#include "buttons/BrowseEntries.h"
#include "buttons/DropDownInputButtonFile.h"
#include "buttons/DropDownInputButtonPath.h"
#include "buttons/DropDownInputButtonProject.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/GlobalEvent.h"
#include "kit/Button.h"
#include "kit/ItemTree.h"
#include "kit/List.h"
#include "kit/ScrollContainer.h"
#include "kit/SkinView.h"
#include "kit/TextInput.h"
#include "locale/LocaleText.h"
#include "support/BusRecorder.h"
#include "support/ui/RowStage.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace
{
// Shared by the rows and the tests, which is how the recorder below can read what a row staged.
ScannerData &model()
{
    return DynamicConfig::instance()->scannerData();
}

// Fills in only the name; the other fields keep their defaults. Order and duplicates are kept,
// which the tests on marks rely on.
QList<FtpEntry> entries(const QStringList &names)
{
    QList<FtpEntry> out;
    for (const QString &name : names) {
        FtpEntry entry;
        entry.file = name;
        out << entry;
    }
    return out;
}

// The record is built by position: folders, scans, projects, selected folder, answer code. All
// three lists share one type, so swapping two of them would still compile.
FtpFolderRecord listing(const QString &selected, const QStringList &folders, const QStringList &scans = {},
                        const QStringList &projects = {}, const QString &ftpReturn = "226")
{
    return {entries(folders), entries(scans), entries(projects), selected, ftpReturn};
}

// The listeners have run when this returns, so tests check the rows at once without waiting.
void arrive(const FtpFolderRecord &record)
{
    GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::FTP_CHANGE_FOLDER,
                                                     QVariant::fromValue(record));
}

// Plays gaining and then losing the focus, since the window is never shown and gets no real focus.
// Losing it is what makes a row settle its typed text.
void leaveInput(BrowseRow &row)
{
    row.input()->editorFocusChanged(true);
    row.input()->editorFocusChanged(false);
}

// Expected texts are looked up like the shown ones, so the tests do not depend on wording.
QString text(const char *key)
{
    return localeText(QString::fromLatin1(key));
}
} // namespace

// Records each listing order with the request fields the row staged for it.
class ListingRecorder : public QObject
{
public:
    ListingRecorder()
    {
        // The row must have written its request fields before it sends the order, because they are
        // checked while the event is being handled.
        GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, this,
                                                            &ListingRecorder::order_Handler);
    }
    // The dispatcher outlives this object, so the listener has to be taken off before it goes.
    ~ListingRecorder() override { GlobalEventDispatcher::instance()->removeAllListeners(this); }
    void order_Handler(GlobalEvent &event)
    {
        QCOMPARE(event.value(BusRequests::ORDER_SEQUENCE).toStringList(), QStringList{"FTPCommand"});
        QCOMPARE(model().ftpCommand, QString("LIST"));
        // The folder is kept without a leading slash and asked for with one: "A/B" goes out as
        // "/A/B", and the root, an empty text, as "/".
        QCOMPARE("/" + model().ftpFolder.selectedFolder, model().ftpCommandParams);
        // Reached only if the checks above hold, since a failing QCOMPARE returns; a badly staged
        // order is therefore also missing from the list.
        params << model().ftpCommandParams;
    }
    QStringList params;
};

// The type-or-browse rows: the trailing-slash rule, what each listing offers and marks, the path row's
// listing orders and its drop-down button, "450", picks, focus-out and what saving writes.
class BrowseRowsTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QQuickWindow> window;
    // Puts the row into the window's item tree before create runs and hands back the built row,
    // still unfilled.
    template <class Row> Row *make(const char *caption)
    {
        auto *row = addChild(window->contentItem(), new Row);
        row->create(QString::fromLatin1(caption));
        return row;
    }

private Q_SLOTS:
    void init()
    {
        RowStage::setUp(640, 1, 1000);
        window = std::make_unique<QQuickWindow>();
        window->resize(640, 1000);
        model().usersettings.resolution = "5"; // the scanner has sent its user settings
    }
    void cleanup()
    {
        window.reset();
        RowStage::tearDown();
    }

    void checkStringUrl_data();
    void checkStringUrl();
    void entryBuilding();
    void geometry();
    void pathFillListsItsFolderEveryTime_data();
    void pathFillListsItsFolderEveryTime();
    void pathButton_data();
    void pathButton();
    void refusedListingEmptiesAllLists_data();
    void refusedListingEmptiesAllLists();
    void marksAfterListingAndFocusOut();
    void pathPickGoesOneDeeper();
    void pathFocusOutListsOnlyANewFolder();
    void nameRowButtons();
    void saveWritesTypedText();
    void saveWithoutUserSettingsWritesNothing();
};

// At most one slash is dropped, and only at the end. The root comes out as an empty text, the form
// in which the path row keeps it.
void BrowseRowsTest::checkStringUrl_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("one trailing slash dropped") << "A/B/"
                                                << "A/B";
    QTest::newRow("of two, one stays") << "A/B//"
                                       << "A/B/";
    QTest::newRow("root slash alone") << "/"
                                      << "";
    QTest::newRow("leading slash stays") << "/A"
                                         << "/A";
    QTest::newRow("nothing to drop") << "A/B"
                                     << "A/B";
    QTest::newRow("empty") << ""
                           << "";
}

void BrowseRowsTest::checkStringUrl()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(BrowseEntries::checkStringUrl(in), out);
}

void BrowseRowsTest::entryBuilding()
{
    using namespace BrowseEntries;
    // An empty base adds no slash, so folders in the root are offered as "Site_A" and not
    // "/Site_A".
    QCOMPARE(folderPaths(entries({"Site_A", "Site_B"}), ""), (QStringList{"Site_A", "Site_B"}));
    QCOMPARE(folderPaths(entries({"Site_A"}), "Projects/2024"), QStringList{"Projects/2024/Site_A"});
    // Only the exact name ".temp" is left out; "a.temp" merely ends in it and stays.
    QCOMPARE(names(withoutTemp(entries({".temp", "Scans", "a.temp"}))), (QStringList{"Scans", "a.temp"}));
    QCOMPARE(names(entries({"Scan_001", "Site"})), (QStringList{"Scan_001", "Site"}));
}

void BrowseRowsTest::geometry()
{
    auto *path = make<DropDownInputButtonPath>("Path");
    // W 640, s 1: value column 223.33, button at 640 - 10 - 70.
    QCOMPARE(path->dropDownButton()->x(), 560.0);
    QCOMPARE(path->dropDownButton()->styleNames(), QStringList{"settings-dropdown-input-button"});
    QCOMPARE(path->valueBox()->x(), 640.0 / 3 + 10);
    QCOMPARE(path->valueBox()->skin().size, QSizeF(340, 70));
    // The input sits 2 further right than its box: 640 / 3 + 12 = 225.33.
    QCOMPARE(path->input()->position(), QPointF(640.0 / 3 + 12, 10.5));
    QCOMPARE(path->input()->size(), QSizeF(335, 56));
    QCOMPARE(path->input()->prompt(), text("LABEL_SCAN_SETTINGS_FOLDER_PROMPT"));
    QCOMPARE(make<DropDownInputButtonProject>("Project")->input()->prompt(),
             text("LABEL_SCAN_SETTINGS_PROJECT_PROMPT"));
    QCOMPARE(make<DropDownInputButtonFile>("Filename")->input()->prompt(),
             text("LABEL_SCAN_SETTINGS_FILENAME"));
}

void BrowseRowsTest::pathFillListsItsFolderEveryTime_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QStringList>("offered");
    // The slash goes before anything else is built from the path, or the entry would read "A/B//C"
    // and the order "/A/B/".
    QTest::newRow("trailing slash dropped") << "A/B/"
                                            << "A/B"
                                            << "/A/B" << QStringList{"A/B/C"};
    QTest::newRow("root asked as /") << ""
                                     << ""
                                     << "/" << QStringList{"C"};
}

void BrowseRowsTest::pathFillListsItsFolderEveryTime()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, asked);
    QFETCH(QStringList, offered);
    ListingRecorder orders;
    auto *path = make<DropDownInputButtonPath>("Path");
    // The fill offers the entries it was given and orders a fresh listing as well.
    path->updateALL(entries({"C"}), -1, stored);
    QCOMPARE(path->input()->text(), shown);
    QCOMPARE(path->oldInput(), shown);
    // Entries are full paths, so picking one can replace the whole input text.
    QCOMPARE(path->entryTexts(), offered);
    QCOMPARE(orders.params, QStringList{asked});
    // Listed before, asked again.
    path->updateALL(entries({"C"}), -1, stored);
    QCOMPARE(orders.params, (QStringList{asked, asked}));
}

void BrowseRowsTest::pathButton_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("folders"); // listed for the typed folder; none: no listing arrives
    QTest::addColumn<QStringList>("askedByButton");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("toast");
    // Typed is compared with the folder already listed, here "A". A changed folder needs a listing
    // first, so the list can open only when the answer arrives.
    QTest::newRow("changed: listed, opens on arrival")
        << "A/B/" << QStringList{"C"} << QStringList{"/A/B"} << true << false;
    QTest::newRow("changed, no sub-folder: toast")
        << "A/B" << QStringList{} << QStringList{"/A/B"} << false << true;
    // The entries from the fill are still valid for "A", so no order is sent.
    QTest::newRow("unchanged with entries: opens at once")
        << "A" << QStringList{} << QStringList{} << true << false;
    // "E" is filled with no entries under the same name, so the text counts as unchanged and there
    // is nothing to open.
    QTest::newRow("unchanged, empty: toast") << "E" << QStringList{} << QStringList{} << false << true;
}

void BrowseRowsTest::pathButton()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, askedByButton);
    QFETCH(bool, opens);
    QFETCH(bool, toast);
    auto *path = make<DropDownInputButtonPath>("Path");
    path->updateALL(typed == "E" ? QList<FtpEntry>{} : entries({"X"}), -1, typed == "E" ? "E" : "A");
    // Made after the fill, so the listing ordered by the fill itself is not counted as the
    // button's.
    ListingRecorder orders;
    BusRecorder bus({GlobalEvent::DIALOG_SHOW_TOAST});
    path->input()->setText(typed);
    path->dropDownButton()->trigger();
    QCOMPARE(orders.params, askedByButton);
    if (!askedByButton.isEmpty()) {
        // Between order and answer the list stays closed, while the active flag remembers that the
        // operator is waiting for it.
        QVERIFY(!path->openList());
        QVERIFY(path->btnActive());
        // Pressing the button has already settled the text into oldInput, without its trailing
        // slash, so the answer names the folder that was asked for.
        arrive(listing(path->oldInput(), folders));
    }
    // The arrival clears the active flag whether or not the list opens; of these rows, only the
    // list opened at once by the button leaves it set.
    QCOMPARE(bool(path->openList()), opens);
    QCOMPARE(bus.toasts(), toast ? QStringList{text("LABEL_SCAN_SETTINGS_NOFOLDERPATH")} : QStringList{});
    QCOMPARE(path->btnActive(), opens && askedByButton.isEmpty()); // active until the list closes
}

void BrowseRowsTest::refusedListingEmptiesAllLists_data()
{
    QTest::addColumn<bool>("buttonAsked");
    QTest::newRow("button active: the path row says so") << true;
    QTest::newRow("not active: silent") << false;
}

void BrowseRowsTest::refusedListingEmptiesAllLists()
{
    QFETCH(bool, buttonAsked);
    auto *project = make<DropDownInputButtonProject>("Project");
    auto *file = make<DropDownInputButtonFile>("Filename");
    auto *path = make<DropDownInputButtonPath>("Path");
    project->updateALL(entries({"Site"}), 0, "Site");
    file->updateALL(entries({"Scan_001"}), 0, "Scan_001");
    path->updateALL(entries({"Scans"}), -1, "");
    if (buttonAsked) {
        // Typing and pressing sets the active flag, which is what later turns the refusal into a
        // message; without it the path row stays quiet.
        path->input()->setText("Gone");
        path->dropDownButton()->trigger();
    }
    BusRecorder bus({GlobalEvent::DIALOG_SHOW_TOAST});
    // The refused answer carries entries on purpose: with "450" they must not be offered, and the
    // older ones must go too.
    arrive(listing("Gone", {"Scans"}, {"Scan_001"}, {"Site"}, "450"));
    for (BrowseRow *row : std::initializer_list<BrowseRow *>{project, file, path}) {
        QVERIFY(row->entryTexts().isEmpty());
        QCOMPARE(row->markedIndex(), -1);
    }
    // All three rows hear the refusal, but at most one message may appear, so the name rows have
    // to keep quiet.
    QCOMPARE(bus.toasts(),
             buttonAsked ? QStringList{text("LABEL_SCAN_SETTINGS_NOFOLDERPATH")} : QStringList{});
    QVERIFY(!path->btnActive());
}

void BrowseRowsTest::marksAfterListingAndFocusOut()
{
    auto *file = make<DropDownInputButtonFile>("Filename");
    auto *path = make<DropDownInputButtonPath>("Path");
    file->updateALL({}, -1, "Scan_002");
    path->updateALL({}, -1, "Scans");
    // Equal names twice tell the last from the first.
    arrive(listing("Scans", {"Scan_002", ".temp", "Scan_002"}, {"Scan_001", "Scan_002", "Scan_002"}));
    QCOMPARE(file->entryTexts(), (QStringList{"Scan_001", "Scan_002", "Scan_002"}));
    // After a listing the last of the equal names is marked, index 2; leaving the input marks the
    // first, index 1.
    QCOMPARE(file->markedIndex(), 2);
    // The path row takes the folders and drops ".temp"; the file row takes the scans of the same
    // answer.
    QCOMPARE(path->entryTexts(), (QStringList{"Scans/Scan_002", "Scans/Scan_002"}));
    // The input holds "Scans", the listed folder itself, which is not among its own sub-folders.
    QCOMPARE(path->markedIndex(), -1);

    leaveInput(*file);
    QCOMPARE(file->markedIndex(), 1);
    file->input()->setText("Scan_404");
    leaveInput(*file);
    // A name that is not listed takes the mark away instead of leaving it on the previous entry.
    QCOMPARE(file->markedIndex(), -1);
    path->input()->setText("Scans/Scan_002");
    leaveInput(*path);
    // The path row compares the full typed path with its full entries and also takes the first
    // match.
    QCOMPARE(path->markedIndex(), 0);
}

void BrowseRowsTest::pathPickGoesOneDeeper()
{
    auto *file = make<DropDownInputButtonFile>("Filename");
    auto *path = make<DropDownInputButtonPath>("Path");
    path->updateALL({}, -1, "Projects");
    arrive(listing("Projects", {"Site_A", "Site_B"}));
    ListingRecorder orders;
    path->dropDownButton()->trigger();
    List *list = path->openList();
    QVERIFY(list);
    QCOMPARE(list->renderers().size(), 2);
    // Picking closes the list, clears the active flag, puts the full path into the input and
    // orders the listing one level down.
    list->select(0);
    QVERIFY(!path->openList());
    QVERIFY(!path->btnActive());
    QCOMPARE(path->input()->text(), QString("Projects/Site_A"));
    QCOMPARE(orders.params, QStringList{"/Projects/Site_A"});
    // One answer refreshes both rows: its folders go to the path row and its scans to the file
    // row.
    arrive(listing("Projects/Site_A", {"Floor_1"}, {"Scan_001", "Scan_002"}));
    QCOMPARE(path->entryTexts(), QStringList{"Projects/Site_A/Floor_1"});
    QCOMPARE(file->entryTexts(), (QStringList{"Scan_001", "Scan_002"}));
    // Leaving the input afterwards lists nothing again.
    leaveInput(*path);
    // The pick already made this folder the settled one, so losing the focus finds no change and
    // sends no second order.
    QCOMPARE(orders.params.size(), 1);
}

void BrowseRowsTest::pathFocusOutListsOnlyANewFolder()
{
    auto *path = make<DropDownInputButtonPath>("Path");
    path->updateALL({}, -1, "Scans");
    ListingRecorder orders;
    // The slash is dropped before comparing, so "Scans/" equals the settled "Scans": the text is
    // tidied but nothing is ordered.
    path->input()->setText("Scans/");
    leaveInput(*path);
    QCOMPARE(path->input()->text(), QString("Scans"));
    QVERIFY(orders.params.isEmpty());
    path->input()->setText("Projects/Site_A/");
    leaveInput(*path);
    QCOMPARE(path->input()->text(), QString("Projects/Site_A"));
    QCOMPARE(orders.params, QStringList{"/Projects/Site_A"});
}

void BrowseRowsTest::nameRowButtons()
{
    auto *project = make<DropDownInputButtonProject>("Project");
    auto *file = make<DropDownInputButtonFile>("Filename");
    BusRecorder bus({GlobalEvent::DIALOG_SHOW_TOAST, GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE});
    // With no entries, each button answers at once with its own message and opens nothing.
    project->dropDownButton()->trigger();
    file->dropDownButton()->trigger();
    QCOMPARE(bus.toasts(), (QStringList{text("LABEL_SCAN_SETTINGS_NOPROJECTPATH"),
                                        text("LABEL_SCAN_SETTINGS_NOFILEPATH")}));
    QVERIFY(!project->openList() && !file->openList());

    QStringList many;
    // Padded to three digits, Scan_000 to Scan_039, so the number in a name equals its index.
    for (int i = 0; i < 40; ++i)
        many << QString("Scan_%1").arg(i, 3, 10, QChar('0'));
    file->updateALL(entries(many), 30, "Scan_030");
    file->dropDownButton()->trigger();
    List *list = file->openList();
    QVERIFY(list);
    // The list may take up at most the window height / 2.5, here 400, so 40 entries have to
    // scroll.
    QVERIFY(list->height() <= 1000 / 2.5);
    QCOMPARE(list->selectedIndex(), 30);
    // Scrolled to the marked scan.
    QTRY_VERIFY(list->scroller()->scrollY() > 0);
    list->select(3);
    QVERIFY(!file->openList());
    QCOMPARE(file->input()->text(), QString("Scan_003"));
    QCOMPARE(bus.events.size(), 2); // the name rows ask for no listing
}

void BrowseRowsTest::saveWritesTypedText()
{
    auto *project = make<DropDownInputButtonProject>("Project");
    auto *file = make<DropDownInputButtonFile>("Filename");
    auto *path = make<DropDownInputButtonPath>("Path");
    project->input()->setText("Site");
    file->input()->setText("Scan_007");
    path->updateALL({}, -1, "A");
    path->input()->setText("A/B/"); // typed, never settled
    // Saving takes the input as it stands: the trailing slash of "A/B/" is kept, because the rule
    // that drops it runs when the text is settled, not here.
    project->saveData();
    file->saveData();
    path->saveData();
    const UsersettingsRecord &s = model().usersettings;
    QCOMPARE(s.project, QString("Site"));
    QCOMPARE(s.file, QString("Scan_007"));
    // The file row writes its name to two fields, file and filenext.
    QCOMPARE(s.filenext, QString("Scan_007"));
    QCOMPARE(s.path, QString("A/B/"));
}

void BrowseRowsTest::saveWithoutUserSettingsWritesNothing()
{
    // Takes back the resolution set in init, so the record looks as it does before the scanner has
    // sent it.
    model().usersettings = {};
    auto *path = make<DropDownInputButtonPath>("Path");
    path->input()->setText("A");
    path->saveData();
    // The whole record is compared with a default one, so a write to any field would show, not
    // just one to the path.
    QCOMPARE(model().usersettings, UsersettingsRecord{});
}

QTEST_MAIN(BrowseRowsTest)
#include "tst_BrowseRows.moc"
