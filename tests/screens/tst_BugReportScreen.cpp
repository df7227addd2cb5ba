/*
 * Drives the error report form on a stage without a window and checks what it puts on the event
 * bus. For each case a fresh stage is built, the form is registered with a drawer, and order
 * sequences and mail requests are recorded from the bus. A case then shows the form, fills its
 * rows and triggers Send. Where the log file is wanted, the case also plays the scanner's part: it
 * stores an FTP reply in the shared scanner model and raises the download event. Delays are
 * shortened through KitTime, and results that come later are polled for.
 */
#include "screens/BugReportScreen.h"

#include "buttons/CheckButton.h"
#include "buttons/InputActiveButton.h"
#include "config/DynamicConfig.h"
#include "controllers/GlobalEventDispatcher.h"
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/KitTime.h"
#include "kit/LayerFreeze.h"
#include "kit/TextInput.h"
#include "network/DownloadPath.h"
#include "screens/SupportPhoneLink.h"
#include "support/ConnectedScanner.h"
#include "support/TimerWindow.h"
#include "support/ui/DrawerStage.h"
#include "support/ui/NoteDrawer.h"

#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QtTest>

#include <memory>

// Lets an optional box travel in a test data column, which needs a type known to Qt's meta-type
// system.
Q_DECLARE_METATYPE(std::optional<MessageboxRecord>)

// Where the platform would hand a "tel:" link.
class Dialler : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> calls;
public Q_SLOTS:
    // Has to be a slot, because QDesktopServices calls its handler by name.
    void dial(const QUrl &url) { calls << url; }
};

// The error report form: its rows, the report file's download and the e-mail request it becomes.
class TestBugReportScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<DrawerStage> stage;
    // Lives as long as the test object, not as long as a stage, so init resets its state by hand
    // for each case.
    NoteDrawer drawer;
    QList<QStringList> orders;
    QList<QVariantMap> mails;

    // Null while some other screen is active, which showReport relies on in its last check.
    BugReportScreen *report() const
    {
        return qobject_cast<BugReportScreen *>(stage->navigator->activeScreen());
    }
    void showReport()
    {
        QVERIFY(stage->showAndSettle("mainMenu"));
        QVERIFY(stage->showAndSettle("bugreportScreen"));
        // The form builds its rows only after its slide, so the button is checked as well: cases
        // reach into the rows as soon as this helper returns.
        QVERIFY(report() && report()->sendButton());
    }
    void type(const QString &error, const QString &comment)
    {
        report()->errorRow()->input()->setText(error);
        report()->commentRow()->input()->setText(comment);
    }
    // Stores the reply code before raising the event, so that whoever handles the event finds it
    // in the model. In FTP, 226 reports a completed transfer and 550 a file that is not available.
    static void finishDownload(const QString &ftpReturn)
    {
        scannerModel().ftpFolder.ftpReturn = ftpReturn;
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SCANNER_DOWNLOAD_SCAN_COMPLETE);
    }
    static void connectFully()
    {
        connectScanner();
        // This value is the one expected as "firmware" in the mail request.
        scannerModel().version.TKSServer = "8.9.1";
    }

private Q_SLOTS:
    void init()
    {
        // Kit times run at a twentieth, so a delay of one second takes about 50 ms. Setting it
        // before each case also undoes the full speed that the fade case asks for.
        KitTime::setFactor(0.05);
        stage = DrawerStage::withEnglishTexts();
        drawer._open = false;
        drawer.calls.clear();
        stage->navigator->addScreen("bugreportScreen",
                                    ScreenNavigatorItem::of<BugReportScreen>(
                                        {{"optionsData", QVariant::fromValue<QObject *>(&drawer)}}));
        orders.clear();
        mails.clear();
        auto *bus = GlobalEventDispatcher::instance();
        // The key must match the sender's letter for letter; any other spelling reads as an empty
        // list, not as an error.
        bus->addEventListener(GlobalEvent::SCANNER_SEND_ORDER_SEQUENCE, this, "order",
                              [this](GlobalEvent &e) { orders << e.value("orderSequnce").toStringList(); });
        bus->addEventListener(GlobalEvent::SEND_EMAIL, this, "mail",
                              [this](GlobalEvent &e) { mails << e.map(); });
    }

    void cleanup()
    {
        // The test object outlives each case, so its listeners have to be removed here. Some cases
        // add listeners that capture their own local lists by reference, and those must not be
        // called once the case has returned.
        GlobalEventDispatcher::instance()->removeAllListeners(this);
        stage.reset();
    }

    void asksForTheReportAtOnceAndBuildsTheRowsAfterTheSlide()
    {
        KitTime::setFactor(1); // the fade's frozen start must be seen
        connectFully();
        QVERIFY(stage->showAndSettle("mainMenu"));
        // Unlike showAndSettle, this does not wait for the slide, so the next checks see the form
        // while it is still moving: the report is already ordered, but the rows do not exist yet.
        stage->navigator->showScreen("bugreportScreen");
        QVERIFY(report());
        QCOMPARE(orders, QList<QStringList>{{"getReport"}});
        QVERIFY(!report()->errorRow());
        QTRY_VERIFY(report()->errorRow());
        QCOMPARE(report()->errorRow()->input()->prompt(), QString("Error number"));
        // With a stage height of 1600 this is 1600 / 3 - 40, about 493.3.
        QCOMPARE(report()->commentRow()->rowHeight(), DrawerStage::HEIGHT / 3 - 40);
        QVERIFY(report()->logfileRow()->isChecked());
        QVERIFY(report()->logfileRow()->check()->isEnabled());
        QCOMPARE(report()->sendButton()->label(), QString("Send report"));
        QCOMPARE(report()->callButton()->label(), QString("Call support"));

        // frozen while the rows fade in, live when they are in
        QVERIFY(LayerFreeze::isFrozen(report()->rows()));
        QCOMPARE(report()->rows()->opacity(), 0.0);
        QTRY_COMPARE(report()->rows()->opacity(), 1.0);
        QTRY_VERIFY(!LayerFreeze::isFrozen(report()->rows()));
    }

    void theErrorRowTakesTheCodeOfAWaitingBox_data()
    {
        QTest::addColumn<std::optional<MessageboxRecord>>("box");
        QTest::addColumn<QString>("text");
        // The other two boxes are copies of this one with a single field changed, which shows that
        // the row needs both conditions: the box is active and it has a code.
        MessageboxRecord waiting;
        waiting.code = "317";
        waiting.active = true;
        MessageboxRecord settled = waiting;
        settled.active = false;
        MessageboxRecord noCode = waiting;
        noCode.code.clear();
        QTest::newRow("no box yet") << std::optional<MessageboxRecord>() << "";
        QTest::newRow("box waiting for its answer") << std::optional(waiting) << "317";
        QTest::newRow("box answered") << std::optional(settled) << "";
        QTest::newRow("box without a code") << std::optional(noCode) << "";
    }

    void theErrorRowTakesTheCodeOfAWaitingBox()
    {
        QFETCH(std::optional<MessageboxRecord>, box);
        connectFully();
        // Set before the form is shown, because the row's text is read as soon as the rows are
        // there.
        scannerModel().messagebox = box;
        showReport();
        QTEST(report()->errorRow()->text(), "text");
    }

    void sendBuildsTheMailRequest_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("logfile");
        QTest::newRow("no scanner") << false << false;
        QTest::newRow("connected, log file unchecked") << true << false;
        QTest::newRow("connected, log file wanted") << true << true;
    }

    void sendBuildsTheMailRequest()
    {
        QFETCH(bool, connected);
        QFETCH(bool, logfile);
        if (connected)
            connectFully();
        showReport();
        // The box starts out following the connection: without a scanner there is no log file to
        // fetch, so it is unchecked and disabled.
        QCOMPARE(report()->logfileRow()->isChecked(), connected);
        QCOMPARE(report()->logfileRow()->check()->isEnabled(), connected);
        if (!logfile)
            report()->logfileRow()->check()->setChecked(false);
        type("214", "Mirror\nstuck");
        // Drops the report order made when the form was shown, so that only orders caused by Send
        // are compared. Without the log file the list must still be empty at the end.
        orders.clear();
        report()->sendButton()->trigger();
        QVERIFY(mails.isEmpty()); // 0.05 s after the tap

        // The file is named after the scanner's serial number: 4711 gives 4711.report.
        const QString path = QDir::toNativeSeparators(DownloadPath::localFile("4711.report"));
        if (logfile) {
            QTRY_COMPARE(orders, QList<QStringList>{{"FTPCommandDownload"}});
            const ScannerData &d = scannerModel();
            // The order carries nothing but its name. What to fetch travels in the shared scanner
            // model, so these fields must be filled in by the time the order is raised.
            QCOMPARE(d.process, QString("download"));
            QCOMPARE(d.currentDrive, QString("intern"));
            QCOMPARE(d.ftpCommand, QString("RETR"));
            QCOMPARE(d.filename, QString("4711.report"));
            QCOMPARE(d.ftpCommandParams, QString("/report/4711.report"));
            QVERIFY(report()->isWaitingForReport());
            // Past the last timer that Send starts: the mail waits for the report.
            QVERIFY(waitPastInterval(KitTime::ms(BugReportScreen::CLEAR_DELAY_SECONDS)));
            QVERIFY(mails.isEmpty());
            finishDownload("226");
        }
        QTRY_COMPARE(mails.size(), 1);
        QVariantMap expected{{"active", connected},
                             {"path", logfile ? path : QString()},
                             {"error", "214"},
                             {"comment", "Mirror\nstuck"}};
        // The whole map is compared, so without a scanner these three keys must be missing, not
        // merely empty.
        if (connected) {
            expected.insert("scanner", "ORVIDE® 6000");
            expected.insert("serial", "4711");
            expected.insert("firmware", "8.9.1");
        }
        QCOMPARE(mails.first(), expected);
        if (!logfile)
            QVERIFY(orders.isEmpty());
    }

    // A failed download must not hold the mail back. It goes out while the download event is being
    // handled, which is why the count is compared without polling.
    void aMissingReportStillSendsTheMailWithTheLocalPath()
    {
        connectFully();
        showReport();
        report()->sendButton()->trigger();
        QTRY_VERIFY(report()->isWaitingForReport());
        finishDownload("550");
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails.first().value("path").toString(),
                 QDir::toNativeSeparators(DownloadPath::localFile("4711.report")));
        // The end of the wait is what makes the form ignore the second download event below;
        // otherwise a second mail would follow.
        QVERIFY(!report()->isWaitingForReport());
        finishDownload("226"); // a later download is someone else's
        QCOMPARE(mails.size(), 1);
    }

    // Send takes a copy of both texts at once, and the timer that empties the rows runs on while
    // the download is still open. The edit made after Send is therefore wiped with the rows, and
    // the mail carries "Laser off".
    void theRowsEmptyASecondAfterSendWhileTheMailKeepsTheTexts()
    {
        connectFully();
        showReport();
        type("501", "Laser off");
        report()->sendButton()->trigger();
        QTRY_VERIFY(report()->isWaitingForReport());
        type("501", "Laser off, edited"); // too late: taken at Send
        QTRY_COMPARE(report()->errorRow()->text(), QString());
        QCOMPARE(report()->commentRow()->text(), QString());
        QVERIFY(mails.isEmpty());
        finishDownload("226");
        QCOMPARE(mails.first().value("error").toString(), QString("501"));
        QCOMPARE(mails.first().value("comment").toString(), QString("Laser off"));
    }

    void aMailThatReachedNoMailProgramKeepsTheFormAndSaysWhy_data()
    {
        QTest::addColumn<bool>("logfile");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("notice");
        const QString saved = "/home/op/Documents/support-request-1.eml";
        QTest::newRow("no mail program, no log file")
            << false << saved << "No mail program opened the report. It was saved as:\n" + saved;
        // The download outlasts the second after which a sent form is cleared: the texts come back.
        QTest::newRow("no mail program after a slow download")
            << true << saved << "No mail program opened the report. It was saved as:\n" + saved;
        // An empty path means that no file was saved, so this notice names none.
        QTest::newRow("mail not written")
            << false << QString() << "The report could not be handed to a mail program.";
    }
    void aMailThatReachedNoMailProgramKeepsTheFormAndSaysWhy()
    {
        QFETCH(bool, logfile);
        QFETCH(QString, path);
        connectFully();
        showReport();
        if (!logfile)
            report()->logfileRow()->update(false);
        // What the mail service says when the desktop could not take the mail.
        auto *bus = GlobalEventDispatcher::instance();
        // The refusal is raised from within the SEND_EMAIL listener, so the form hears of the
        // failure while its own mail event is still being delivered.
        bus->addEventListener(GlobalEvent::SEND_EMAIL, this, "refuse", [path](GlobalEvent &) {
            GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SEND_EMAIL_FAILED,
                                                             QVariantMap{{"path", path}});
        });
        QList<MessageboxRecord> notices;
        bus->addEventListener(GlobalEvent::DIALOG_SHOW_DIALOG, this, "notice", [&notices](GlobalEvent &e) {
            notices << e.value("messagebox").value<MessageboxRecord>();
        });
        type("501", "Laser off");
        report()->sendButton()->trigger();
        if (logfile) {
            QTRY_VERIFY(report()->isWaitingForReport());
            // Forces the harder order of events: the rows are emptied first and the failure comes
            // afterwards, so the texts can only return from the copy taken at Send.
            QTRY_COMPARE_WITH_TIMEOUT(report()->errorRow()->text(), QString(), KitTime::ms(3));
            finishDownload("226");
        }
        QTRY_COMPARE(notices.size(), 1);
        QTEST(notices.first().msg, "notice");
        QCOMPARE(notices.first().typ, QString("Error Report"));
        QCOMPARE(notices.first().buttons, QStringList{"OK"});
        // Waits for twice the clear delay, so that a clear timer left running from Send would have
        // fired and emptied the rows before they are compared.
        QTest::qWait(KitTime::ms(2 * BugReportScreen::CLEAR_DELAY_SECONDS));
        QCOMPARE(report()->errorRow()->text(), QString("501"));
        QCOMPARE(report()->commentRow()->text(), QString("Laser off"));

        // The next Send that reaches a mail program clears the form as usual.
        bus->removeEventListener(GlobalEvent::SEND_EMAIL, this, "refuse");
        report()->logfileRow()->update(false);
        report()->sendButton()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(report()->errorRow()->text(), QString(), KitTime::ms(3));
    }

    void leavingWhileWaitingSendsNothing()
    {
        connectFully();
        showReport();
        type("1", "2");
        report()->sendButton()->trigger();
        QTRY_VERIFY(report()->isWaitingForReport());
        // Turns null when the screen is destroyed, so the case can wait for the destruction
        // itself. Only then does it raise the download event, which must find no form left to send
        // a mail.
        QPointer<BugReportScreen> leaving = report();
        QVERIFY(stage->showAndSettle("mainMenu"));
        QTRY_VERIFY(!leaving);
        finishDownload("226");
        QVERIFY(waitPastInterval(KitTime::ms(BugReportScreen::CLEAR_DELAY_SECONDS)));
        QVERIFY(mails.isEmpty());
    }

    void theLogfileRowFollowsTheConnection()
    {
        connectFully();
        showReport();
        CheckButton *row = report()->logfileRow();
        // Unchecked by hand first, since a connected form shows the box checked and the event
        // would otherwise have nothing to change.
        row->check()->setChecked(false);
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_TRUE);
        QVERIFY(row->isChecked()); // also after the operator had unchecked it
        QVERIFY(row->check()->isEnabled());
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::SOCKET_CONNECTION_FALSE);
        QVERIFY(!row->isChecked());
        QVERIFY(!row->check()->isEnabled());
    }

    void theMenuKeyFreezesTheFormLikeTheDrawerButton()
    {
        showReport();
        // The fade-in freezes the rows too. Without waiting for its end, the check after the menu
        // key could pass on that earlier freeze.
        QTRY_VERIFY(!LayerFreeze::isFrozen(report()->rows()));
        report()->onMenuButton();
        QVERIFY(drawer.isOpen());
        QVERIFY(LayerFreeze::isFrozen(report()->rows()));
        report()->onMenuButton();
        QVERIFY(!drawer.isOpen());
        QVERIFY(LayerFreeze::isFrozen(report()->rows()));
        QTRY_VERIFY(!LayerFreeze::isFrozen(report()->rows())); // 0.4 s later
    }

    void theCallButtonDialsTheSupport()
    {
        Dialler dialler;
        QDesktopServices::setUrlHandler("tel", &dialler, "dial");
        showReport();
        report()->callButton()->trigger();
        QTRY_COMPARE(dialler.calls, QList<QUrl>{QUrl("tel:+490000000000")});
        // The handler is set for the whole application, so it is taken off again before the next
        // case.
        QDesktopServices::unsetUrlHandler("tel");
    }

    void aCallNoPhoneAppTookSaysSoWithTheNumber()
    {
        // A handler that is not there: the desktop reports that the link was not opened.
        Dialler dialler;
        QDesktopServices::setUrlHandler("tel", &dialler, "noSuchSlot");
        QList<MessageboxRecord> notices;
        GlobalEventDispatcher::instance()->addEventListener(
            GlobalEvent::DIALOG_SHOW_DIALOG, this, "notice",
            [&notices](GlobalEvent &e) { notices << e.value("messagebox").value<MessageboxRecord>(); });
        showReport();
        // Qt prints this warning when the named slot does not exist. The line also demands it: the
        // case fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such method"));
        report()->callButton()->trigger();
        QTRY_COMPARE(notices.size(), 1);
        // The notice shows the number with its spaces, for a person to read, not in the compact
        // form of the link.
        QCOMPARE(notices.first().msg,
                 QString("No phone app could call the support. Please dial: +49 000 0000000"));
        QDesktopServices::unsetUrlHandler("tel");
    }

    void phoneLinks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("link");
        QTest::newRow("bundle form") << "tel: +49 000 0000000"
                                     << "tel:+490000000000";
        // Spaces, brackets, hyphens and dots are dropped and the scheme is lowercased: "+1 (555)
        // 123-45.67" becomes "+15551234567".
        QTest::newRow("visual separators") << "TEL:+1 (555) 123-45.67"
                                           << "tel:+15551234567";
        QTest::newRow("no international prefix") << "tel: 0800 123456"
                                                 << "";
        // A text is taken whole or not at all: what follows the number makes the result empty,
        // instead of being cut off.
        QTest::newRow("a second line") << "tel: +49 30 123\nhttp://elsewhere"
                                       << "";
        QTest::newRow("parameters") << "tel: +4930123;ext=5"
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void phoneLinks()
    {
        QFETCH(QString, text);
        QFETCH(QString, link);
        // An empty link column means that the text must give no link at all.
        QCOMPARE(SupportPhoneLink::fromText(text), link.isEmpty() ? QUrl() : QUrl(link));
    }
};

QTEST_MAIN(TestBugReportScreen)
#include "tst_BugReportScreen.moc"
