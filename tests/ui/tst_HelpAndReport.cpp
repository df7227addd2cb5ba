/*
 * Runs the whole app in one process against a simulated scanner, then checks what the web view
 * shows and which mail file the report form hands to the desktop. The test slots run in
 * declaration order and share one app, one simulator and the screen left open: the link test
 * starts on the help page of the test before it, and the last test needs the disconnected form of
 * its predecessor. URL handlers take the place of the mail program and the browser and collect
 * addresses in lists. Page state comes back through the document title, which scripts set and
 * pageTitle() reads.
 */
#include "ScannerSimulator.h"
#include "app/main.h"
#include "buttons/CheckButton.h"
#include "buttons/InputActiveButton.h"
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/KitTime.h"
#include "kit/TextInput.h"
#include "locale/LocaleText.h"
#include "platform/AppSettings.h"
#include "platform/desktop/DesktopWebView.h"
#include "platform/desktop/WebEngineSetup.h"
#include "screens/BugReportScreen.h"
#include "screens/HelpScreen.h"
#include "screens/MainScreen.h"
#include "screens/SlideMenu.h"
#include "support/ui/AppUnderTest.h"
#include "support/ui/WatchedDialogs.h"
#include "viewcontroller/MainView.h"
#include "viewcontroller/ScreenNavigatorWithHistory.h"

#include <QDesktopServices>
#include <QQuickWindow>
#include <QTcpServer>
#include <QtTest>

#include <memory>

// The help pages in the real web view and the error report by e-mail, against the simulated scanner.
class TestHelpAndReport : public QObject
{
    Q_OBJECT
    std::unique_ptr<ScannerSimulator> sim;
    // Declared after the simulator, so that even without cleanupTestCase() the app is destroyed
    // first, while the scanner it talks to still exists.
    std::unique_ptr<qv::main> app;
    WatchedDialogs *dialogs = nullptr;
    // Only grows during the run; send() compares its size before and after the click to recognise
    // the new mail.
    QList<QUrl> openedMails;
    QList<QUrl> browsed;

    MainView *root() const { return app->rootView(); }
    // Null while a screen of another type is active, which lets the tests use it directly as a
    // wait condition during screen changes.
    template <class T> T *active() const { return qobject_cast<T *>(AppUnderTest::activeScreen(app.get())); }
    // The item of the web view, or null when the help screen is not active or its view is not the
    // desktop one. It is looked up afresh at each call, as the screen may change between two
    // checks.
    QQuickItem *page() const
    {
        auto *help = active<HelpScreen>();
        auto *view = help ? dynamic_cast<DesktopWebView *>(help->webView()) : nullptr;
        return view ? view->item() : nullptr;
    }
    // An empty string stands for "no page", so a retrying comparison keeps waiting through a
    // screen change instead of dereferencing null.
    QString pageTitle() const { return page() ? page()->property("title").toString() : QString(); }
    void shot(const QString &name)
    {
        QVERIFY(AppUnderTest::shot(app->window(), QStringLiteral("help-report-%1").arg(name), 500));
    }
    void click(QQuickItem *item) { AppUnderTest::click(app->window(), item); }
    // The script runs asynchronously in the page and nothing is returned here. Whoever needs its
    // effect must have the script write to the title and then wait for pageTitle().
    void runScript(const QString &script)
    {
        QMetaObject::invokeMethod(page(), "runJavaScript", Q_ARG(QString, script));
    }
    // Makes the page's first link as large as the page, so that a click on the page takes it, and leads
    // it to `href` ("": where it led).
    void coverWithLink(const QString &href, const QString &title)
    {
        // The title is set last, so once it shows, the link has already been changed. An empty
        // `href` makes the condition false and keeps the old target. Both texts are pasted between
        // quotes and must not contain any themselves. They are filled in by one arg() call, so a
        // percent sequence inside `href` is not taken for a placeholder.
        runScript(QStringLiteral("var a = document.querySelector('a'); if ('%1') a.href = \"%1\";"
                                 "a.style.cssText = 'position:fixed;left:0;top:0;width:100%;height:100%';"
                                 "document.title = '%2'")
                      .arg(href, title));
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), title, 10000);
    }
    // Null until the form is the active screen, has its send button and its rows are fully opaque.
    // Clicking or typing earlier would hit a form that is still appearing.
    BugReportScreen *reportWithRows()
    {
        auto *report = active<BugReportScreen>();
        return report && report->sendButton() && report->rows()->opacity() == 1.0 ? report : nullptr;
    }
    // Sends the form and returns the mail file the desktop was asked to open.
    QByteArray send(BugReportScreen *report, const QString &error, const QString &comment)
    {
        report->errorRow()->input()->setText(error);
        report->commentRow()->input()->setText(comment);
        // Mails of earlier tests stay in the list, so the wait below looks for growth, not for a
        // list that is not empty.
        const qsizetype before = openedMails.size();
        click(report->sendButton());
        if (!QTest::qWaitFor([&] { return openedMails.size() > before; }, 10000))
            return QByteArray();
        // An unreadable file gives the same empty result as a timeout; callers therefore check for
        // an empty mail before they look into it.
        QFile mail(openedMails.last().toLocalFile());
        return mail.open(QIODevice::ReadOnly) ? mail.readAll() : QByteArray();
    }

public:
    // QTEST_MAIN calls this before it constructs the application object, the only point early
    // enough for the web engine's setup.
    static void initMain() { WebEngineSetup::beforeApplication(); }

public Q_SLOTS:
    // QDesktopServices calls these two by name, so they must stay slots taking a QUrl. They are
    // public because Qt Test runs private slots as tests.
    void openMail(const QUrl &url) { openedMails << url; }
    void openBrowser(const QUrl &url) { browsed << url; }

private Q_SLOTS:
    void initTestCase()
    {
        sim = std::make_unique<ScannerSimulator>(SimulatorOptions());
        QVERIFY2(sim->start(), qPrintable(sim->errorString()));

        // The address of the simulator has to be in the settings before the app is constructed,
        // since nothing later in this function tells the app where to connect.
        AppUnderTest::pointAt(*sim);
        AppSettings::current().dpi = 326; // layout factor 1
        dialogs = WatchedDialogs::install();
        // The mail program is the desktop's; here the mail file is only noted.
        QDesktopServices::setUrlHandler("file", this, "openMail");
        app = std::make_unique<qv::main>();
        QTRY_VERIFY_WITH_TIMEOUT(active<MainScreen>(), 10000);
        // The serial number appears on the home screen only after the scanner has answered, so the
        // tests start with a live connection and a known model.
        QTRY_VERIFY_WITH_TIMEOUT(active<MainScreen>()->serialLine().contains(sim->model()->serial()), 10000);
    }

    void cleanupTestCase()
    {
        // The handler points to this object and must not outlive it. The app goes before the
        // simulator, so that it does not see its scanner vanish while shutting down.
        QDesktopServices::unsetUrlHandler("file");
        app.reset();
        sim.reset();
    }

    void theHelpPagesOfTheModelLoadAndTheHistoryWalksBack()
    {
        click(active<MainScreen>()->menuButton());
        // The drawer slides: it is fully open at x 0 and closed at minus its own width, which the
        // end of this test waits for.
        QTRY_COMPARE_WITH_TIMEOUT(root()->sliderMenu()->x(), 0.0, 3000);
        Button *entry = nullptr;
        for (Button *b : root()->sliderMenu()->buttons())
            if (b->label() == localeText("LABEL_HELP"))
                entry = b;
        QVERIFY(entry && entry->isEnabled());
        click(entry);

        // The title the help index is expected to carry by itself. Scripts below overwrite it, so
        // finding it again later means that the index has been loaded anew.
        const QString index = "Help " + sim->model()->modelNumber();
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), index, 30000);
        // Drawn at the layout factor: twice its own size at scale 1.
        const auto zoom = [this] {
            // The title read right after the call may still be the one from before the script ran.
            // The retrying comparison calls the lambda again and again, so a later round sees the
            // result.
            runScript("document.title = 'zoom ' + document.documentElement.style.zoom");
            return pageTitle();
        };
        QTRY_COMPARE_WITH_TIMEOUT(zoom(), QString("zoom 2"), 10000);
        QVERIFY(sim->record()->httpRequests().contains("GET /help/index-i7350.qv.html"));
        const double scale = DynamicConfig::instance()->number("scale");
        // The page leaves a strip of 100 layout units free at the top and fills the rest. With a
        // scale of 2 and a window 1280 high it would start at 200 and be 1080 high.
        QCOMPARE(page()->y(), 100 * scale);
        QCOMPARE(page()->y() + page()->height(), double(app->window()->height()));
        shot("help");

        // A tap on the first link, made to cover the page so that the tap finds it: a navigation the
        // page makes by itself would not count for the history.
        coverWithLink(QString(), "ready");
        click(page());
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), QString("Scanning"), 10000);
        QTRY_VERIFY(page()->property("canGoBack").toBool());
        click(active<HelpScreen>()->backButton());
        // The expected title is the page's own and not the "ready" set by script, so a view that
        // had stayed on the old document would fail here.
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), index, 10000);

        click(active<HelpScreen>()->menuButton());
        // Compared without waiting: the page has to jump aside at once, while the drawer takes its
        // time to slide in and is therefore waited for.
        QCOMPARE(page()->x(), DynamicConfig::instance()->number("slideWidth"));
        QTRY_COMPARE_WITH_TIMEOUT(root()->sliderMenu()->x(), 0.0, 3000);
        shot("help-drawer");
        click(active<HelpScreen>()->menuButton());
        QCOMPARE(page()->x(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(root()->sliderMenu()->x(), -root()->sliderMenu()->width(), 3000);
    }

    void theViewFollowsNoLinkAwayFromTheHelpServer()
    {
        const QString index = "Help " + sim->model()->modelNumber();
        // No navigation happens here; the index must still be open from the previous test.
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), index, 30000);
        // The same server under another name is another host.
        const QString elsewhere =
            QStringLiteral("http://localhost:%1/help/scanning-i7350.qv.html").arg(sim->httpPort());
        // With this handler an address handed to the desktop lands in `browsed` and no real
        // browser starts.
        QDesktopServices::setUrlHandler("http", this, "openBrowser");
        coverWithLink(elsewhere, "away");
        click(page());
        QTRY_COMPARE_WITH_TIMEOUT(browsed, QList<QUrl>{QUrl(elsewhere)}, 10000);
        QDesktopServices::unsetUrlHandler("http");
        // The title set by script is still there, so the view has not loaded another document in
        // addition to passing the link on.
        QCOMPARE(pageTitle(), QString("away"));
        runScript("document.title = location.host"); // the page shown is still the help server's
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), QStringLiteral("127.0.0.1:%1").arg(sim->httpPort()), 10000);

        // A link that runs script would set the title to 42. The script after the click appends to
        // whatever title it finds: "script|checked" means the link did nothing, "42|checked" that
        // it ran. The suffix also tells the wait when the result can be read.
        coverWithLink("javascript:document.title=42", "script");
        click(page());
        runScript("document.title = document.title + '|checked'");
        QTRY_VERIFY_WITH_TIMEOUT(pageTitle().endsWith("|checked"), 10000);
        QCOMPARE(pageTitle(), QString("script|checked"));
    }

    void aHelpServerThatIsDownSaysSoAndTheNextVisitLoadsAgain()
    {
        // Listening without a port number makes the system pick a free one. Closing the server
        // again leaves a port where connections are refused. The number must be read before
        // close(), which resets it.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        AppSettings::current().httpPort = port;
        // The help screen is already open, so the test goes home first; the new port takes effect
        // with the next visit.
        BusRequests::changeNavigatorScreen(ScreenId::mainMenu);
        QTRY_VERIFY_WITH_TIMEOUT(active<MainScreen>(), 5000);
        BusRequests::changeNavigatorScreen(ScreenId::helpScreen);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), localeText("MSG_HELP_UNAVAILABLE"), 30000);
        shot("help-unreachable");

        // The settings are shared with the tests that follow, so the working port has to be put
        // back before the next visit.
        AppSettings::current().httpPort = sim->httpPort();
        BusRequests::changeNavigatorScreen(ScreenId::mainMenu);
        QTRY_VERIFY_WITH_TIMEOUT(active<MainScreen>(), 5000);
        BusRequests::changeNavigatorScreen(ScreenId::helpScreen);
        QTRY_COMPARE_WITH_TIMEOUT(pageTitle(), "Help " + sim->model()->modelNumber(), 30000);
    }

    void aReportSentWhileConnectedCarriesTheScannersLog()
    {
        BusRequests::changeNavigatorScreen(ScreenId::bugreportScreen);
        QTRY_VERIFY_WITH_TIMEOUT(reportWithRows(), 5000);
        BugReportScreen *report = reportWithRows();
        QVERIFY(report->logfileRow()->isChecked());
        // Opening the form while connected is enough to make the app ask the scanner for its
        // report; nothing has been sent from the form yet.
        QTRY_VERIFY_WITH_TIMEOUT(sim->record()->commandLines().contains("report"), 5000);
        report->errorRow()->input()->setText("214");
        shot("report");

        const QByteArray mail = send(report, "214", "Mirror stuck");
        QVERIFY(!mail.isEmpty());
        // The name is the serial number plus a suffix, so a scanner "X1" gives "X1.report". The
        // same name must turn up in the FTP download and as the attachment in the mail.
        const QString file = sim->model()->serial() + ".report";
        QVERIFY(sim->record()->ftpCommands().contains("RETR /report/" + file));
        QVERIFY(mail.contains("Content-Disposition: attachment; filename=\"" + file.toUtf8() + "\""));
        QVERIFY(mail.contains(sim->model()->serial().toUtf8()));
        // The form is cleared with a delay after a successful send, hence the retrying comparison.
        QTRY_COMPARE(report->errorRow()->text(), QString());
    }

    void openedFromAMessageBoxTheErrorRowHoldsItsCode()
    {
        BusRequests::changeNavigatorScreen(ScreenId::mainMenu);
        QTRY_VERIFY_WITH_TIMEOUT(active<MainScreen>(), 5000);
        // Earlier alerts stay in the list. With 2 of them before, the raised box makes 3, and its
        // return on the home screen further down must make 4.
        const qsizetype before = dialogs->alerts.size();
        ScannerModel::MessageBox box;
        box.typ = "Error";
        box.buttons = "retry,abort";
        box.err = "317";
        box.text = "Mirror dusty";
        sim->raiseMessageBox(box);
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->alerts.size() > before, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->button(localeText("LABEL_BTN_SEND_REPORT")), 5000);
        click(dialogs->button(localeText("LABEL_BTN_SEND_REPORT")));
        QTRY_VERIFY_WITH_TIMEOUT(reportWithRows(), 5000);
        // The row must hold the `err` value of the box, although nobody typed it.
        QCOMPARE(reportWithRows()->errorRow()->text(), QString("317"));
        shot("report-from-box");

        // Back home the box, still waiting, comes again and is answered there.
        BusRequests::changeNavigatorScreen(ScreenId::mainMenu);
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->alerts.size() > before + 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->button("abort"), 5000);
        // The buttons of the box carry the scanner's own words, so this label is not looked up in
        // the locale texts as the app's own buttons are.
        click(dialogs->button("abort"));
        QTRY_VERIFY_WITH_TIMEOUT(sim->record()->commandLines().contains("answer abort"), 5000);
    }

    void aReportSentWithoutScannerHasNoAttachment()
    {
        sim->dropConnections();
        sim->stop();                                          // no reconnection while the report is sent
        QTRY_VERIFY_WITH_TIMEOUT(active<MainScreen>(), 5000); // the form does not stay on a lost link
        BusRequests::changeNavigatorScreen(ScreenId::bugreportScreen);
        QTRY_VERIFY_WITH_TIMEOUT(reportWithRows(), 5000);
        BugReportScreen *report = reportWithRows();
        // Without a link there is no log to fetch, so the check is off and cannot be switched on
        // either.
        QVERIFY(!report->logfileRow()->isChecked());
        QVERIFY(!report->logfileRow()->check()->isEnabled());
        shot("report-disconnected");

        const QByteArray mail = send(report, "9", "No link");
        QVERIFY(!mail.isEmpty());
        QVERIFY(!mail.contains("Content-Disposition: attachment"));
    }

    void aMailNoProgramOpensIsShownWithItsFileAndTheFormStays()
    {
        // The form is still open from the previous test, and the scanner is still gone.
        QTRY_VERIFY_WITH_TIMEOUT(reportWithRows(), 5000);
        BugReportScreen *report = reportWithRows();
        // This desktop's handler for the mail file is missing: opening it fails.
        QDesktopServices::setUrlHandler("file", this, "noSuchSlot");
        // The form is filled by hand because send() waits for an entry in `openedMails`, which
        // cannot come with this handler.
        report->errorRow()->input()->setText("12");
        report->commentRow()->input()->setText("Nothing opened");
        const qsizetype before = dialogs->alerts.size();
        click(report->sendButton());
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->alerts.size() > before, 5000);
        // The alert shows that the failed attempt is over, so the working handler can return
        // without influencing it.
        QDesktopServices::setUrlHandler("file", this, "openMail");
        const QString message = dialogs->alerts.last().message;
        QVERIFY2(message.startsWith(localeText("MSG_MAIL_NOT_OPENED")), qPrintable(message));
        // Everything after the first line break: from "Not opened\n/tmp/a.eml" this takes
        // "/tmp/a.eml", the file the user can still send by hand.
        const QString written = message.section('\n', 1);
        QVERIFY2(written.endsWith(".eml") && QFile::exists(written), qPrintable(written));
        QTRY_VERIFY_WITH_TIMEOUT(dialogs->button(localeText("LABEL_BTN_OK")), 5000);
        shot("report-no-mail-program");
        // After a successful send the rows would be empty by now. Checking any earlier would pass
        // even if the clearing were still to come.
        QTest::qWait(KitTime::ms(BugReportScreen::CLEAR_DELAY_SECONDS) + 500); // past the clearing
        QCOMPARE(report->errorRow()->text(), QString("12"));
        QCOMPARE(report->commentRow()->text(), QString("Nothing opened"));
        click(dialogs->button(localeText("LABEL_BTN_OK")));
        QTRY_VERIFY_WITH_TIMEOUT(!dialogs->button(localeText("LABEL_BTN_OK")), 5000);
    }
};

QTEST_MAIN(TestHelpAndReport)
#include "tst_HelpAndReport.moc"
