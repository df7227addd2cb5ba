/*
 * Works through the Project section of the scan settings in one long test, in which each step
 * builds on the folder reached by the one before. A folder typed or picked in the path row makes
 * the app send an FTP LIST, and the answer refills the entries of the path, file and project rows.
 * The test watches both ends: the simulator's record of FTP commands and the entries, lists and
 * toasts in the app. At the end the values collected in the rows are compared with the scan
 * request that reached the simulator.
 */
#include "ScannerSimulator.h"
#include "app/main.h"
#include "buttons/DropDownInputButtonFile.h"
#include "buttons/DropDownInputButtonPath.h"
#include "buttons/DropDownInputButtonProject.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/LayerFreeze.h"
#include "kit/List.h"
#include "kit/TextInput.h"
#include "screens/MainScreen.h"
#include "screens/ScanSettingsScreen.h"
#include "support/ui/AppUnderTest.h"
#include "support/ui/ScanSettingsFromHome.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace
{
// The toasts the app raises, in order.
class ToastRecorder : public QObject
{
public:
    // Records from construction on, so the recorder must exist before the step whose toast is
    // expected.
    ToastRecorder()
    {
        GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::DIALOG_SHOW_TOAST, this,
                                                            &ToastRecorder::toast_Handler);
    }
    // The recorder is a local of the test while the dispatcher lives on; a listener left behind
    // would be called on a destroyed object.
    ~ToastRecorder() override { GlobalEventDispatcher::instance()->removeAllListeners(this); }
    void toast_Handler(GlobalEvent &event) { msgs << event.value("msg").toString(); }
    QStringList msgs;
};

// The first direct child of the given type, or null. Rows nested deeper are not found.
template <class Row> Row *rowIn(QQuickItem *section)
{
    for (QQuickItem *child : section->childItems()) {
        if (auto *row = qobject_cast<Row *>(child))
            return row;
    }
    return nullptr;
}
} // namespace

// The Project section against the simulated scanner: the path row lists the stored folder, a typed
// folder is listed when the operator leaves the row, picks go deeper, empty and refused folders say so,
// and Yes puts project, file name and path into the next scan line.
class TestScanSettingsBrowse : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    // Destroyed before the simulator declared above it, as in cleanupTestCase().
    std::unique_ptr<qv::main> app;

    QQuickItem *active() const { return AppUnderTest::activeScreen(app.get()); }
    MainScreen *home() const { return qobject_cast<MainScreen *>(active()); }
    ScanSettingsScreen *settings() const { return qobject_cast<ScanSettingsScreen *>(active()); }
    // This and the two accessors below dereference settings(), so they may be called only while
    // the settings screen is active.
    DropDownInputButtonPath *path() const
    {
        return rowIn<DropDownInputButtonPath>(settings()->projectSection());
    }
    DropDownInputButtonFile *file() const
    {
        return rowIn<DropDownInputButtonFile>(settings()->projectSection());
    }
    DropDownInputButtonProject *project() const
    {
        return rowIn<DropDownInputButtonProject>(settings()->projectSection());
    }
    void click(QQuickItem *item) { AppUnderTest::click(app->window(), item); }
    // Replaces the input's text as the operator would: tap, select all, type.
    void type(TextInput *input, const QString &text)
    {
        // Keys sent to the window go to whichever item has the focus. Typing before the focus is
        // inside this input would end up in the row used before.
        click(input);
        QTRY_VERIFY_WITH_TIMEOUT(
            app->window()->activeFocusItem() && input->isAncestorOf(app->window()->activeFocusItem()), 5000);
        // With everything selected, the first character typed replaces the old text.
        QTest::keyClick(app->window(), Qt::Key_A, Qt::ControlModifier);
        // Each character is sent as a single Latin-1 key, so the text must not contain others.
        for (QChar c : text)
            QTest::keyClick(app->window(), c.toLatin1());
        QTRY_COMPARE(input->text(), text);
    }
    // Only commands from index `from` on count, as the record holds the whole session. Whole
    // entries are compared: "LIST /Projects/Site_B" does not count as a listing of "/Projects".
    bool listed(const QString &folder, qsizetype from) const
    {
        return sim->record()->ftpCommands().mid(from).contains("LIST " + folder);
    }
    void shot(const QString &name)
    {
        QVERIFY(AppUnderTest::shot(app->window(), QStringLiteral("browse-%1").arg(name)));
    }
    void openSettings() { openScanSettingsFromHome(app.get(), &ScanSettingsScreen::projectSection); }

private Q_SLOTS:
    void initTestCase()
    {
        sim = std::make_unique<ScannerSimulator>(SimulatorOptions{});
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));
        sim->model()->setScanDurationMs(60000);
        // Every other folder keeps working; this one is visited later to see how a refusal is
        // shown.
        sim->faults()->failFtpPath("/Locked", 450);
        AppUnderTest::pointAt(*sim, QSize(600, 1280));
        app = std::make_unique<qv::main>();
        QTRY_VERIFY_WITH_TIMEOUT(home(), 10000);
        // Without an active window there is no active focus item, and type() would wait in vain.
        app->window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(app->window()));
        // The stored path comes from the scanner. Opening the settings before it has arrived would
        // show a path row without the folder the test expects.
        QTRY_VERIFY_WITH_TIMEOUT(!DynamicConfig::instance()->scannerData().usersettings.path.isEmpty(),
                                 10000);
    }

    void cleanupTestCase()
    {
        app.reset();
        sim.reset();
    }

    void browseTypePickAndScan()
    {
        // Taken before the screen opens, because the listing starts with the opening itself.
        const qsizetype start = sim->record()->ftpCommands().size();
        openSettings();
        QVERIFY(path() && file() && project());
        // The stored folder is listed at once and refills all three rows.
        QCOMPARE(path()->input()->text(), QString("Projects/Site_A"));
        QTRY_VERIFY_WITH_TIMEOUT(listed("/Projects/Site_A", start), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(path()->entryTexts(), QStringList{"Projects/Site_A/Floor_1"}, 10000);
        QCOMPARE(file()->entryTexts(), (QStringList{"Scan_001", "Scan_002"}));

        // A typed folder with a trailing "/" is listed when the operator leaves the row.
        ToastRecorder toasts;
        // A new starting point for the record, so that the first listing is not mistaken for the
        // one expected next.
        qsizetype from = sim->record()->ftpCommands().size();
        type(path()->input(), "Projects/");
        // Clicking into the file row is what takes the focus from the path row and triggers the
        // listing; "Projects/" then reads "Projects". The name typed here must survive all later
        // listings, as the scan request at the end is checked for it.
        type(file()->input(), "Scan_777");
        QCOMPARE(path()->input()->text(), QString("Projects"));
        QTRY_VERIFY_WITH_TIMEOUT(listed("/Projects", from), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(path()->entryTexts(),
                                  (QStringList{"Projects/Archive", "Projects/Site_A", "Projects/Site_B"}),
                                  10000);
        // The project row does not simply repeat the folders: "Archive" is in the path list but
        // not offered as a project.
        QCOMPARE(project()->entryTexts(), (QStringList{"Site_A", "Site_B"}));

        // Unchanged text: the list opens at once.
        from = sim->record()->ftpCommands().size();
        click(path()->dropDownButton());
        QTRY_VERIFY_WITH_TIMEOUT(path()->openList(), 5000);
        // Checked once the list is open, when a request made for it would already be in the
        // record.
        QVERIFY(!listed("/Projects", from));
        shot("path-list");
        // A pick goes one deeper; the picked folder is empty.
        click(path()->openList()->renderers().at(2));
        // Index 2 of Archive, Site_A and Site_B was picked, which gives "Projects/Site_B" in the
        // row.
        QTRY_VERIFY_WITH_TIMEOUT(!path()->openList(), 5000);
        QCOMPARE(path()->input()->text(), QString("Projects/Site_B"));
        QTRY_VERIFY_WITH_TIMEOUT(listed("/Projects/Site_B", from), 10000);
        // The row held two projects until now, so its becoming empty shows that the new listing
        // has been taken over.
        QTRY_VERIFY_WITH_TIMEOUT(project()->entryTexts().isEmpty(), 10000);
        click(path()->dropDownButton());
        QTRY_COMPARE_WITH_TIMEOUT(toasts.msgs, QStringList{"No folder in this path"}, 5000);
        QVERIFY(!path()->openList());

        // A folder the scanner refuses empties every list and, asked by the button, says so.
        type(path()->input(), "Locked");
        // The text has changed since the last listing, so the button has to ask the scanner first
        // and can only then report the result.
        click(path()->dropDownButton());
        // Both toasts have the same text, so the second is recognised by the count.
        QTRY_COMPARE_WITH_TIMEOUT(toasts.msgs.size(), 2, 10000);
        QCOMPARE(toasts.msgs.last(), QString("No folder in this path"));
        QVERIFY(file()->entryTexts().isEmpty() && project()->entryTexts().isEmpty());

        // Back in "Projects", the project is picked from its list.
        type(path()->input(), "Projects");
        // Here too the folder is listed again before the list opens, hence the longer wait than
        // for unchanged text.
        click(path()->dropDownButton());
        QTRY_VERIFY_WITH_TIMEOUT(path()->openList(), 10000);
        click(path()->dropDownButton()); // outside the list: it closes, nothing picked
        QTRY_VERIFY_WITH_TIMEOUT(!path()->openList(), 5000);
        QVERIFY(!path()->btnActive());
        click(project()->dropDownButton());
        QTRY_VERIFY_WITH_TIMEOUT(project()->openList(), 5000);
        shot("project-list");
        // Index 1 of Site_A and Site_B.
        click(project()->openList()->renderers().at(1));
        QTRY_COMPARE_WITH_TIMEOUT(project()->input()->text(), QString("Site_B"), 5000);

        click(settings()->yesButton());
        // The play button can be clicked only when it is enabled and the bar has arrived at x 0
        // and is no longer frozen. A click before that could miss the button.
        QTRY_VERIFY_WITH_TIMEOUT(home() && home()->playButton()->isEnabled() &&
                                     home()->controlBar()->x() == 0 &&
                                     !LayerFreeze::isFrozen(home()->controlBar()),
                                 115000);
        click(home()->playButton());
        QTRY_VERIFY_WITH_TIMEOUT(sim->model()->state() == ScannerModel::State::Scanning, 115000);
        const QMap<QString, QString> options = sim->model()->lastScanRequest();
        // Picking a project leaves the path as it was: the request names "Projects" and "Site_B"
        // separately, not "Projects/Site_B".
        QCOMPARE(options.value("path"), QString("Projects"));
        QCOMPARE(options.value("project"), QString("Site_B"));
        QCOMPARE(options.value("file"), QString("Scan_777"));
    }
};

QTEST_MAIN(TestScanSettingsBrowse)
#include "tst_ScanSettingsBrowse.moc"
