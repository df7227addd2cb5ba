/*
 * Hands whole messages to ReplyParser::handle() and checks three results: the records it fills in
 * ScannerData, the one event it chooses, and the list of effects for the link to carry out, such
 * as orders, timer changes and dialogs. The parser also reads and updates a ReplyLinkState with
 * the progress timer and the mounted count, so the result depends on what came before; init()
 * gives each test a fresh pair. The last three tests go through LinkFixture to a simulated scanner
 * and show the effects carried out on a real connection.
 */
#include "controllers/GlobalEventDispatcher.h"
#include "events/GlobalEvent.h"
#include "locale/LocalePackage.h"
#include "network/ReplyLimits.h"
#include "network/ReplyParser.h"
#include "support/LinkFixture.h"
#include "support/LocaleFixture.h"

#include <QtTest>

#include <memory>

namespace
{
// Effects in a compact form so that a table row can name them in order.
QStringList describe(const QList<ReplyEffect> &effects)
{
    // The order of the list is kept, because the tests check the order of the effects as well.
    // There is no default case, so a kind without a case of its own would leave no entry.
    QStringList out;
    for (const ReplyEffect &e : effects) {
        switch (e.kind) {
        case ReplyEffect::Kind::SendOrder:
            out << "order:" + e.text;
            break;
        case ReplyEffect::Kind::StartProgressTimer:
            out << "start";
            break;
        case ReplyEffect::Kind::StopProgressTimer:
            out << "stop";
            break;
        case ReplyEffect::Kind::ResetProgressCount:
            out << "resetCount";
            break;
        case ReplyEffect::Kind::ResetProgress:
            out << "resetProgress";
            break;
        case ReplyEffect::Kind::RaiseEvent:
            out << "raise:" + e.text;
            break;
        case ReplyEffect::Kind::ShowToast:
            // Text first, then the number: a toast "lid open" with 12 reads "toast:lid open:12".
            out << QString("toast:%1:%2").arg(e.text).arg(e.number);
            break;
        case ReplyEffect::Kind::ShowDialog:
            // Neither the text nor the buttons of the dialog are shown here; messageBoxRecord()
            // compares those.
            out << "dialog";
            break;
        case ReplyEffect::Kind::CloseDialog:
            out << "closeDialog";
            break;
        case ReplyEffect::Kind::EndSequence:
            out << "endSequence";
            break;
        case ReplyEffect::Kind::HoldSequence:
            out << "holdSequence";
            break;
        case ReplyEffect::Kind::StartCloseAllNotice:
            out << "closeAllNotice";
            break;
        case ReplyEffect::Kind::TearDown:
            out << "tearDown";
            break;
        }
    }
    return out;
}

QString wrap(const QString &inner)
{
    // Supplies the root element. Without it a <ret> next to an <event> would be two roots, which
    // does not parse.
    return "<xml>" + inner + "</xml>";
}

// Leaves <ret> open on purpose, so a test can add further elements before closing it. One of the
// three disks is mounted, which makes the mounted count 1.
const QString kStepsUserstatus = "<ret cmd=\"userstatus\" err=\"0\" msg=\"ok\"><userstatus><status>0</status>"
                                 "<disk><mounted>1</mounted><free>80</free></disk>"
                                 "<disk><mounted>0</mounted><free>0</free></disk>"
                                 "<disk><mounted>0</mounted><free>0</free></disk></userstatus>";
} // namespace

class TestReplyParser : public QObject
{
    Q_OBJECT
    ScannerData data;
    // The parser's memory between messages: whether the progress timer runs, how often it has
    // ticked, and how many drives were mounted last time.
    ReplyLinkState state;
    std::unique_ptr<LocaleFixture> texts;

    // Changes data and state in place, so two calls in one test act like two replies on the same
    // connection.
    ReplyOutcome run(const QString &xml) { return ReplyParser::handle(xml, data, state); }

private Q_SLOTS:
    // A small bundle of our own, so the texts the parser adds are known here.
    void initTestCase() { texts = std::make_unique<LocaleFixture>(QV_TEST_DIR "/fixtures/locale"); }

    void init()
    {
        texts->publish();
        // A new state also forgets the mounted count, which makes the next userstatus the first
        // one of its connection.
        data = ScannerData();
        state = ReplyLinkState();
    }

    void eachCommandFillsItsRecordAndChoosesItsEvent_data()
    {
        // event is what the outcome asks to raise, with an empty string for nothing. scanWord is
        // the word left in data.event, empty unless the reply says something about a scan.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<QString>("scanWord");

        const QStringList none;
        QTest::newRow("battery")
            << wrap("<ret cmd=\"battery\"><battery typ=\"li\"><percent>80</percent></battery></ret>")
            << "scannerUpdateBattery" << none << "";
        // An accepted scan raises no event; it asks for the progress, resets it and starts the
        // timer, in this order.
        QTest::newRow("scan accepted") << wrap("<ret cmd=\"scan\" err=\"0\" msg=\"ok\"/>") << ""
                                       << QStringList{"order:getProgress", "resetProgress", "start"} << "";
        // A refusal neither starts the timer nor shows a toast.
        QTest::newRow("scan not accepted")
            << wrap("<ret cmd=\"scan\" err=\"3\" msg=\"busy\"/>") << "" << none << "";
        // The count of mounted drives goes from its start value to 1, so the change is raised as
        // an effect besides the event of the reply itself.
        QTest::newRow("userstatus, first of the connection")
            << wrap(kStepsUserstatus + "</ret>") << "scannerUpdateUserstatus"
            << QStringList{"raise:scannerMountedChange"} << "";
        QTest::newRow("info") << wrap("<ret cmd=\"info\"><info><typ>x</typ></info></ret>")
                              << "scannerUpdateInfo" << none << "";
        QTest::newRow("version")
            << wrap("<ret cmd=\"version\"><version><TKSServer>9.1</TKSServer></version></ret>") << "" << none
            << "";
        QTest::newRow("usersettings") << wrap("<ret cmd=\"usersettings\"><usersettings/></ret>")
                                      << "scannerUpdateUsersettings" << none << "";
        QTest::newRow("resolution") << wrap("<ret cmd=\"resolution\"/>") << "scannerUpdateResolution" << none
                                    << "";
        QTest::newRow("resolutions") << wrap("<ret cmd=\"resolutions\"/>") << "scannerUpdateResolution"
                                     << none << "";
        QTest::newRow("scanmanagement")
            << wrap("<ret cmd=\"scanmanagement\"/>") << "scannerUpdateResolution" << none << "";
        // The value goes into its record without an event.
        QTest::newRow("config") << wrap("<ret cmd=\"config\"><config idx=\"unit\">meter</config></ret>") << ""
                                << none << "";
        QTest::newRow("serialno") << wrap("<ret cmd=\"serialno\"><serial><device>S1</device></serial></ret>")
                                  << "" << none << "";
        QTest::newRow("prg, running") << wrap("<ret cmd=\"prg\"><prg step=\"12\" info=\"a\"/></ret>")
                                      << "scannerUpdateScan" << none << "PlayPause";
        // A step of -1 means that the program has ended: the event and the word change, the timer
        // stops and the user settings are asked for again.
        QTest::newRow("prg, ended") << wrap("<ret cmd=\"prg\"><prg step=\"-1\"/></ret>")
                                    << "scannerUpdateScanReady"
                                    << QStringList{"stop", "resetCount", "order:getUserSettings"} << "fin";
        // The reply's msg is shown after a word from the locale bundle, "Libelle: " followed by
        // "ok 0.1".
        QTest::newRow("level") << wrap("<ret cmd=\"level\" msg=\"ok 0.1\"/>") << ""
                               << QStringList{"toast:Libelle: ok 0.1:6"} << "";
        QTest::newRow("scanresult") << wrap("<ret cmd=\"scanresult\"><scanresult/></ret>")
                                    << "scannerLastScan" << none << "";
        QTest::newRow("report") << wrap("<ret cmd=\"report\"><report/></ret>") << "bugReport" << none << "";
        QTest::newRow("mount") << wrap("<ret cmd=\"mount\"><mount access=\"rw\"/></ret>") << "" << none << "";
        // The state arrives as escaped text inside <ret>, not as an element. It ends the connect
        // sequence, as aScanInProgressEndsTheConnectSequence() shows on a live link.
        QTest::newRow("check, scan in progress") << wrap("<ret cmd=\"check\">&lt;Scan in progress&gt;</ret>")
                                                 << "" << QStringList{"endSequence"} << "";
        QTest::newRow("check, idle") << wrap("<ret cmd=\"check\">&lt;ok&gt;</ret>") << "" << none << "";
        QTest::newRow("status, error") << wrap("<ret cmd=\"status\" err=\"5\" msg=\"lid open\"/>") << ""
                                       << QStringList{"toast:lid open:12"} << "";
        // This error number brings no toast, unlike the 5 in the row above, although both have a
        // msg.
        QTest::newRow("status, 840 is quiet")
            << wrap("<ret cmd=\"status\" err=\"840\" msg=\"x\"/>") << "" << none << "";
        // Ends the scan like prg with step -1, but without the order for the user settings.
        QTest::newRow("status, scan finished")
            << wrap("<ret cmd=\"status\" err=\"0\"><status>1</status></ret>") << "scannerUpdateScanReady"
            << QStringList{"stop", "resetCount"} << "fin";
        // An unknown command is no error: the message counts as parsed and simply leads to
        // nothing.
        QTest::newRow("unknown command")
            << wrap("<ret cmd=\"watchdog\" err=\"0\" msg=\"ok\"/>") << "" << none << "";
        QTest::newRow("no ret at all") << wrap("") << "" << none << "";
    }

    void eachCommandFillsItsRecordAndChoosesItsEvent()
    {
        QFETCH(QString, xml);
        QFETCH(QString, event);
        QFETCH(QStringList, effects);
        QFETCH(QString, scanWord);
        const ReplyOutcome outcome = run(xml);
        // Checked in every row, the unknown command and the empty root included: parsed tells
        // whether the XML could be read, not whether it meant something.
        QVERIFY(outcome.parsed);
        QCOMPARE(outcome.event, event);
        QCOMPARE(describe(outcome.effects), effects);
        QCOMPARE(data.event, scanWord);
    }

    void replyAttributesAreKeptAndRecordsGoWithTheirEvents()
    {
        // The event data carries the battery record along, and the same values are kept in
        // data.battery.
        ReplyOutcome outcome =
            run(wrap("<ret cmd=\"battery\" err=\"0\" msg=\"ok\"><battery typ=\"li\" id=\"2\">"
                     "<percent>80</percent><voltage>12.1</voltage></battery></ret>"));
        QCOMPARE(data.cmd, QString("battery"));
        QCOMPARE(data.error, QString("0"));
        QCOMPARE(data.msg, QString("ok"));
        QCOMPARE(outcome.eventData.value<BatteryRecord>().voltage, QString("12.1"));
        QCOMPARE(data.battery.id, QString("2"));

        // The same data is used again, so the empty cmd and error below can only come from this
        // second message.
        outcome = run(wrap("<event><scan>available</scan></event>"));
        QCOMPARE(data.cmd, QString()); // a message without ret clears them
        QCOMPARE(data.error, QString());
    }

    void usersettingsSetTheDriveAndFolderOfTheNextListing()
    {
        // An old folder is set first, to show that the path of the reply replaces it.
        data.ftpCommandParams = "/old";
        QVERIFY(!data.hasUsersettings);
        run(wrap("<ret "
                 "cmd=\"usersettings\"><usersettings><drive>usb1</drive><path>site/a</path></usersettings></"
                 "ret>"));
        QCOMPARE(data.currentDrive, QString("usb1"));
        // The path comes without a leading slash, and the folder gets one: "site/a" becomes
        // "/site/a".
        QCOMPARE(data.ftpCommandParams, QString("/site/a"));
        QVERIFY(data.hasUsersettings);
        run(wrap("<ret cmd=\"usersettings\"><usersettings><drive>intern</drive></usersettings></ret>"));
        QCOMPARE(data.currentDrive, QString("intern"));
        QCOMPARE(data.ftpCommandParams, QString("/site/a")); // an empty path leaves the folder alone
        // The record follows the reply and has an empty path now, while the folder for the listing
        // keeps the earlier one.
        QCOMPARE(data.usersettings.path, QString());
    }

    void mountedChangeIsRaisedWhenTheCountOfMountedDrivesChanges()
    {
        // A userstatus without disks counts as 0 mounted drives, which still differs from the
        // start value.
        const QString noDrive = wrap("<ret cmd=\"userstatus\"><userstatus/></ret>");
        QCOMPARE(describe(run(noDrive).effects), QStringList{"raise:scannerMountedChange"}); // 0 against -1
        QCOMPARE(state.oldMounted, 0);
        // The same count again raises nothing, so a repeated userstatus stays quiet.
        QCOMPARE(describe(run(noDrive).effects), QStringList());
        const ReplyOutcome outcome = run(wrap(kStepsUserstatus + "</ret>"));
        QCOMPARE(state.oldMounted, 1);
        QCOMPARE(outcome.effects.size(), 1);
        // The effect carries a map with the mounted drives under "mounted"; the first disk of the
        // reply appears there as intern, with its 80 free.
        const QVariantMap change = outcome.effects.first().data.toMap();
        QCOMPARE(change.value("mounted").value<MountedRecord>().intern.free, QString("80"));
    }

    void eventStepsAndTheirPrecedence_data()
    {
        QTest::addColumn<QString>("xml");
        // running and count are put into the state before the message is handled: whether the
        // progress timer runs, and how many ticks it has counted.
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<QString>("scanWord");

        // The dialog is closed and the timer stopped and cleared, even though the timer was not
        // running in this row.
        QTest::newRow("aborted") << wrap("<event><error>aborted</error></event>") << false << 4
                                 << "scannerUpdateScan" << QStringList{"closeDialog", "stop", "resetCount"}
                                 << "aborted";
        // A count above 0 with a stopped timer means that a scan was interrupted, so it goes on.
        // With a count of 0, as in the next row, there is nothing to take up again.
        QTest::newRow("ignored after ticks restarts the timer")
            << wrap("<event><error>ignored</error></event>") << false << 4 << "scannerUpdateScan"
            << QStringList{"closeDialog", "start"} << "ignored";
        QTest::newRow("ignored before any tick")
            << wrap("<event><error>ignored</error></event>") << false << 0 << "scannerUpdateScan"
            << QStringList{"closeDialog"} << "ignored";
        // These words close the dialog and are kept as the scan word, without touching the timer.
        for (const char *word : {"retried", "yes", "no"})
            QTest::addRow("%s", word) << wrap(QString("<event><error>%1</error></event>").arg(word)) << false
                                      << 4 << "scannerUpdateScan" << QStringList{"closeDialog"} << word;
        // A word that is not known does not even close the dialog.
        QTest::newRow("an unknown settle word")
            << wrap("<event><error>maybe</error></event>") << false << 4 << "" << QStringList() << "";
        QTest::newRow("scan available") << wrap("<event><scan>available</scan></event>") << true << 2
                                        << "scannerUpdateScan" << QStringList() << "available";
        QTest::newRow("scan fin") << wrap("<event><scan>fin</scan></event>") << true << 2
                                  << "scannerUpdateScanReady"
                                  << QStringList{"stop", "resetCount", "order:getUserSettings"} << "fin";
        // The status stands first in the text, yet it decides: the steps run in the parser's
        // order, not in that of the message. The effects of "fin" stay in the list, while the
        // event and the word are replaced.
        QTest::newRow("fin, then a running status is the last choice")
            << wrap("<ret cmd=\"x\"><status>2</status></ret><event><scan>fin</scan></event>") << true << 2
            << "scannerUpdateScanRunning" << QStringList{"stop", "resetCount", "order:getUserSettings"}
            << "Scan running";
        // These codes mean a running scan, like the 2 in the row above.
        for (const char *code : {"5", "13", "23"})
            QTest::addRow("running status %s", code)
                << wrap(QString("<ret cmd=\"x\"><status>%1</status></ret>").arg(code)) << false << 0
                << "scannerUpdateScanRunning" << QStringList() << "Scan running";
        // Both steps leave their mark: closeDialog comes from the settled box, the event data word
        // and event from the scan state.
        QTest::newRow("a settled box loses to the scan state")
            << wrap("<event><error>yes</error><scan>available</scan></event>") << false << 0
            << "scannerUpdateScan" << QStringList{"closeDialog"} << "available";
        QTest::newRow("message box alone raises nothing")
            << wrap("<messagebox typ=\"Error\" act=\"ok\" err=\"7\">Lid</messagebox>") << false << 0 << ""
            << QStringList{"dialog"} << "";
        // The timer stops but keeps its count, as there is no resetCount; a later "ignored" uses
        // that count to decide on a restart.
        QTest::newRow("message box stops a timer that has ticked")
            << wrap("<messagebox typ=\"Error\" act=\"ok\" err=\"7\">Lid</messagebox>") << true << 2 << ""
            << QStringList{"stop", "dialog"} << "";
        // Running alone is not enough, the timer must also have ticked at least once.
        QTest::newRow("message box leaves a timer that has not ticked")
            << wrap("<messagebox typ=\"Error\" act=\"ok\" err=\"7\">Lid</messagebox>") << true << 0 << ""
            << QStringList{"dialog"} << "";
        // Without typ the whole element is passed over, so the ticking timer is left alone too.
        QTest::newRow("message box without a type is no box")
            << wrap("<messagebox act=\"ok\">Lid</messagebox>") << true << 2 << "" << QStringList() << "";
        // The state changes while the message is handled: "ignored" sets the timer running, and
        // the message box then finds it running with a count of 3 and stops it.
        QTest::newRow("ignored restarts, the new box stops again")
            << wrap("<event><error>ignored</error></event><messagebox typ=\"W\" act=\"ok\">x</messagebox>")
            << false << 3 << "scannerUpdateScan" << QStringList{"closeDialog", "start", "stop", "dialog"}
            << "ignored";
    }

    void eventStepsAndTheirPrecedence()
    {
        QFETCH(QString, xml);
        QFETCH(bool, running);
        QFETCH(int, count);
        QFETCH(QString, event);
        QFETCH(QStringList, effects);
        QFETCH(QString, scanWord);
        // Set by hand, in place of the link that would start the timer and count its ticks.
        state.progressRunning = running;
        state.progressCount = count;
        const ReplyOutcome outcome = run(xml);
        QCOMPARE(outcome.event, event);
        QCOMPARE(describe(outcome.effects), effects);
        QCOMPARE(data.event, scanWord);
    }

    void laterStepsKeepTheDataOfTheReply()
    {
        // The <status> added here is a direct child of <ret>, apart from the <status> inside
        // <userstatus>. It turns the event into "scan ready".
        const ReplyOutcome outcome = run(wrap(kStepsUserstatus + "<status>1</status></ret>"));
        QCOMPARE(outcome.event, GlobalEvent::SCANNER_UPDATE_SCAN_READY);
        // The event has been replaced, but its data is still the record of the userstatus reply. A
        // listener for this event must be prepared for other kinds of data.
        QCOMPARE(outcome.eventData.value<UserstatusRecord>().mounted.intern.free, QString("80"));
        QCOMPARE(data.event, QString("fin"));
    }

    void pauseOrResumeByTheTimer_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QStringList>("effects");
        QTest::addColumn<QString>("scanWord");

        // The same command pauses and resumes. The timer decides which: running with at least one
        // tick means that this reply answers a pause.
        QTest::newRow("ticking, accepted") << true << 3 << "err=\"0\"" << QStringList{"stop"} << "Pause";
        QTest::newRow("ticking, no err counts as 0") << true << 3 << "" << QStringList{"stop"} << "Pause";
        // A refused pause leaves the timer going and the word at "PlayPause", and raises a toast
        // with the reason.
        QTest::newRow("ticking, refused")
            << true << 3 << "err=\"12\"" << QStringList{"raise:dialogShowToast"} << "PlayPause";
        // An err that cannot be read as a number counts as a refusal, while a missing one counts
        // as success.
        QTest::newRow("ticking, err not a number")
            << true << 3 << "err=\"x\"" << QStringList{"raise:dialogShowToast"} << "PlayPause";
        QTest::newRow("paused resumes")
            << false << 3 << "err=\"0\"" << QStringList{"start", "order:getProgress"} << "PlayPause";
        // Running with a count of 0 is treated like a paused scan, so the reply starts the timer
        // and asks for the progress.
        QTest::newRow("started less than a second ago")
            << true << 0 << "err=\"0\"" << QStringList{"start", "order:getProgress"} << "PlayPause";
    }

    void pauseOrResumeByTheTimer()
    {
        QFETCH(bool, running);
        QFETCH(int, count);
        QFETCH(QString, err);
        QFETCH(QStringList, effects);
        QFETCH(QString, scanWord);
        state.progressRunning = running;
        state.progressCount = count;
        const ReplyOutcome outcome = run(wrap(QString("<ret cmd=\"scanpause\" %1 msg=\"busy\"/>").arg(err)));
        QCOMPARE(outcome.event, GlobalEvent::SCANNER_UPDATE_SCAN);
        QCOMPARE(describe(outcome.effects), effects);
        QCOMPARE(data.event, scanWord);
        // The first effect tells the refused rows apart. Their toast joins a word of the locale
        // bundle and the msg of the reply: "Pause: busy".
        if (effects.first().startsWith("raise"))
            QCOMPARE(outcome.effects.first().data.toMap().value("msg").toString(), QString("Pause: busy"));
    }

    void twoPausesInARowPauseThenResume()
    {
        state.progressRunning = true;
        state.progressCount = 5;
        // The same text is sent twice; just the state left by the first run makes the second one a
        // resume.
        const QString pause = wrap("<ret cmd=\"scanpause\" err=\"0\" msg=\"ok\"/>");
        run(pause);
        QCOMPARE(data.event, QString("Pause"));
        // The parser switches the flag itself, without waiting for somebody to carry out the stop
        // effect.
        QVERIFY(!state.progressRunning);
        QCOMPARE(describe(run(pause).effects), (QStringList{"start", "order:getProgress"}));
        QCOMPARE(data.event, QString("PlayPause"));
        QCOMPARE(state.progressCount, 5); // the count goes on where it stopped
    }

    void messageBoxRecord()
    {
        // A timer with one tick makes the box stop it first, so the dialog is not the first
        // effect, and last() is read below.
        state.progressRunning = true;
        state.progressCount = 1;
        const ReplyOutcome outcome = run(wrap(
            "<messagebox typ=\"Error\" act=\"retry,ignore,abort\" err=\"312\">Mirror blocked</messagebox>"));
        QVERIFY(data.messagebox);
        const MessageboxRecord &box = *data.messagebox;
        const QString sendReport = "Report it";
        // The title is the typ of the box followed by " code: " and its err.
        QCOMPARE(box.typ, QString("Error code: 312"));
        QCOMPARE(box.msg, QString("Mirror blocked"));
        QCOMPARE(box.code, QString("312"));
        // Two lists are kept: dialogButtons has the scanner's own words, and buttons has the same
        // ones plus the entry for sending a report, which also stands alone in lastdialogButtons.
        QCOMPARE(box.dialogButtons, (QStringList{"retry", "ignore", "abort"}));
        QCOMPARE(box.buttons, (QStringList{"retry", "ignore", "abort", sendReport}));
        QCOMPARE(box.lastdialogButtons, QStringList{sendReport});
        QVERIFY(box.active);

        const ReplyEffect &dialog = outcome.effects.last();
        QCOMPARE(dialog.kind, ReplyEffect::Kind::ShowDialog);
        // The effect repeats the record, so whoever shows the dialog does not need to look into
        // data. Its labels are the scanner's words without the report entry, which is found in
        // box.buttons.
        QCOMPARE(dialog.text, box.typ);
        QCOMPARE(dialog.message, box.msg);
        QCOMPARE(dialog.labels, box.dialogButtons);
        QCOMPARE(dialog.box.buttons, box.buttons);
    }

    // One message cannot put more on the screen than a real scanner ever would: the rest is dropped.
    void oversizedMessagesAreCutToTheirLimits_data()
    {
        QTest::addColumn<QString>("xml");
        // field names one entry of the map of sizes in the test function, and size is the length
        // or count expected there.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("size");
        const QString longText(200000, 'x');
        // Makes 20,001 words, "ok" and then b0 to b19999.
        QString manyButtons = "ok";
        for (int i = 0; i < 20000; ++i)
            manyButtons += ",b" + QString::number(i);
        QString manyLabels;
        // The azimuth wraps at 360, so the 2,900 labels keep to values from 0 to 359.
        for (int i = 0; i < 2900; ++i)
            manyLabels += QString("<label azimuth=\"%1\" elevation=\"90\">L%1</label>").arg(i % 360);
        // The limit holds for the scanner's words; the report entry comes on top, hence the + 1.
        QTest::newRow("20,000 buttons")
            << "<messagebox typ=\"Error\" act=\"" + manyButtons + "\" err=\"1\">m</messagebox>"
            << "buttons" << int(ReplyLimits::kMaxButtons) + 1;
        QTest::newRow("a long box text")
            << "<messagebox typ=\"Error\" act=\"ok\" err=\"1\">" + longText + "</messagebox>"
            << "box text" << int(ReplyLimits::kMaxLongText);
        // The typ is cut before the code is added. The suffix " code: 1" has 8 characters, so the
        // title is 8 longer than the limit and the code can still be read.
        QTest::newRow("a long box title")
            << "<messagebox typ=\"" + longText + "\" act=\"ok\" err=\"1\">m</messagebox>"
            << "box title" << int(ReplyLimits::kMaxShortText + QString(" code: 1").size());
        // The list has two words and stays below the limit for buttons, so this row is about the
        // length of the second word.
        QTest::newRow("a long button")
            << "<messagebox typ=\"Error\" act=\"ok," + longText + "\" err=\"1\">m</messagebox>"
            << "last button word" << int(ReplyLimits::kMaxShortText);
        QTest::newRow("a long scanner name")
            << "<ret cmd=\"info\"><info><typ>" + longText + "</typ></info></ret>"
            << "name" << int(ReplyLimits::kMaxShortText);
        QTest::newRow("a long status text") << "<ret cmd=\"status\" err=\"5\" msg=\"" + longText + "\"/>"
                                            << "toast" << int(ReplyLimits::kMaxLongText);
        QTest::newRow("2,900 labels")
            << "<ret cmd=\"qvs\"><qvs><labels>" + manyLabels + "</labels></qvs></ret>"
            << "labels" << int(ReplyLimits::kMaxLabels);
        QTest::newRow("a long label name")
            << "<ret cmd=\"qvs\"><qvs><labels><label>" + longText + "</label></labels></qvs></ret>"
            << "label name" << int(ReplyLimits::kMaxShortText);
    }
    void oversizedMessagesAreCutToTheirLimits()
    {
        QFETCH(QString, xml);
        QFETCH(QString, field);
        QFETCH(int, size);
        // The cut has to be logged: a test fails when a message announced here does not come, so
        // the warning is required in each row and not merely tolerated.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Command connection: "));
        const ReplyOutcome outcome = run(wrap(xml));
        QVERIFY(outcome.parsed);
        // The rows without a message box get an empty record, so that the map below can be filled
        // for them as well.
        const MessageboxRecord box = data.messagebox.value_or(MessageboxRecord{});
        QString toast;
        for (const ReplyEffect &effect : outcome.effects) {
            if (effect.kind == ReplyEffect::Kind::ShowToast)
                toast = effect.text;
        }
        // All sizes are gathered for each row, and one of them is compared. value() gives an empty
        // entry where a list is empty, also for the index -1 of the last button.
        const QMap<QString, qsizetype> sizes{
            {"buttons", box.buttons.size()},
            {"box text", box.msg.size()},
            {"box title", box.typ.size()},
            {"last button word", box.dialogButtons.value(box.dialogButtons.size() - 1).size()},
            {"name", data.info.typ.size()},
            {"toast", toast.size()},
            {"labels", data.qvs.labels.size()},
            {"label name", data.qvs.labels.value(0).name.size()}};
        QCOMPARE(sizes.value(field), qsizetype(size));
    }

    void firmwareReading_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("refused");
        // Versions below 8.7 are refused. The first two parts are read together as one decimal
        // number, here 8.6; further parts do not count.
        QTest::newRow("8.6.3") << "8.6.3" << true;
        // Read as a decimal, 8.10 is 8.1 and thus below 8.7, although as a tenth release it would
        // come after the seventh.
        QTest::newRow("8.10 reads 8.1") << "8.10" << true;
        QTest::newRow("8.7") << "8.7" << false;
        QTest::newRow("8.7.0.1") << "8.7.0.1" << false;
        QTest::newRow("9.1") << "9.1" << false;
        // Compared as numbers: as text, "10.0" would sort before "8.7" and be refused.
        QTest::newRow("10.0") << "10.0" << false;
        QTest::newRow("no second part") << "9" << false;
        // Without a second part there is no reading and no refusal, however low the first part is.
        // An empty version and "8.beta" are let through for the same reason.
        QTest::newRow("old major without second part") << "7" << false;
        QTest::newRow("no version record yet") << "" << false;
        QTest::newRow("not a number") << "8.beta" << false;
        QTest::newRow("7.99") << "7.99" << true;
    }

    void firmwareReading()
    {
        QFETCH(QString, version);
        QFETCH(bool, refused);
        QCOMPARE(ReplyParser::firmwareRefused(version), refused);
    }

    void oldFirmwareIsRefusedAndTheSupportListsStillFill()
    {
        data.active = true;
        // The version is in the data from an earlier reply; it is the support reply that triggers
        // the comparison.
        data.version.TKSServer = "8.6.3";
        const ReplyOutcome outcome = run(
            wrap("<ret cmd=\"support\"><support><camera>x-eye</camera><tcamera>0</tcamera></support></ret>"));
        // The connect sequence is held first and the link is torn down last, after the notice and
        // the dialog have been set up.
        QCOMPARE(describe(outcome.effects),
                 (QStringList{"holdSequence", "closeAllNotice", "dialog", "tearDown"}));
        QCOMPARE(outcome.event, QString());
        // The parser clears the flag itself, so the scanner already counts as inactive when the
        // effects are carried out.
        QVERIFY(!data.active);
        QVERIFY(data.messagebox && data.messagebox->active);
        QCOMPARE(data.messagebox->msg, QString("Update the firmware"));
        // This box is made by the parser and not by the scanner. It has no error number, so title
        // and code are the same word from the locale bundle.
        QCOMPARE(data.messagebox->typ, QString("Fault"));
        QCOMPARE(data.messagebox->code, QString("Fault"));
        // The report entry is the single button, with no words of the scanner in front of it.
        QCOMPARE(data.messagebox->buttons, QStringList{"Report it"});
        QCOMPARE(data.messagebox->lastdialogButtons, QStringList());
        // The support lists are filled although the scanner was refused.
        QCOMPARE(data.support.camera.size(), 2);

        // The same data with an accepted version brings no effects, so an earlier refusal does not
        // stick to the parser.
        data.version.TKSServer = "9.2";
        QCOMPARE(describe(run(wrap("<ret cmd=\"support\"><support/></ret>")).effects), QStringList());
    }

    void pointAndLabels_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("event");
        // hasPoint tells whether the record holds a point at all, valid whether that point may be
        // used. A reply can have the first without the second.
        QTest::addColumn<bool>("hasPoint");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("labels");

        // Error 100 makes a point that is not valid, without a <point> in the reply, and listeners
        // are told about it.
        QTest::newRow("no point here (err 100)") << "<ret cmd=\"qvs\" err=\"100\"><qvs/></ret>"
                                                 << "scannerUpdatePoint" << true << false << 0;
        QTest::newRow("valid point")
            << "<ret cmd=\"qvs\" "
               "err=\"0\"><qvs><point><valid>1</valid><x>1.5</x><y>2</y><z>-3</z></point></qvs></ret>"
            << "scannerUpdatePoint" << true << true << 0;
        QTest::newRow("invalid point keeps its coordinates")
            << "<ret cmd=\"qvs\" "
               "err=\"0\"><qvs><point><valid>0</valid><x>1.5</x><y>2</y><z>-3</z></point></qvs></ret>"
            << "scannerUpdatePoint" << true << false << 0;
        // Both are recorded, the invalid point from err 100 and two labels, but there is one event
        // and the labels get it. The second label has no azimuth and still counts.
        QTest::newRow("labels win over the point") << "<ret cmd=\"qvs\" err=\"100\"><qvs><labels><label "
                                                      "azimuth=\"10\">A</label><label>B</label></labels>"
                                                      "</qvs></ret>"
                                                   << "scannerUpdateLabel" << true << false << 2;
        // An empty <labels/> is no label and the point is missing, so there is nothing to report.
        QTest::newRow("neither") << "<ret cmd=\"qvs\" err=\"0\"><qvs><labels/></qvs></ret>"
                                 << "" << false << false << 0;
    }

    void pointAndLabels()
    {
        QFETCH(QString, xml);
        QFETCH(QString, event);
        QFETCH(bool, hasPoint);
        QFETCH(bool, valid);
        QFETCH(int, labels);
        const ReplyOutcome outcome = run(wrap(xml));
        QCOMPARE(outcome.event, event);
        QCOMPARE(data.qvs.point.has_value(), hasPoint);
        if (hasPoint)
            QCOMPARE(data.qvs.point->valid, valid);
        QCOMPARE(data.qvs.labels.size(), labels);
        // Without an event there is no data to look at. With one, the record sent along has as
        // many labels as the one in data.
        if (!event.isEmpty())
            QCOMPARE(outcome.eventData.value<QvsRecord>().labels.size(), labels);
    }

    void invalidCoordinatesAreKept()
    {
        run(wrap(
            "<ret cmd=\"qvs\"><qvs><point><valid>0</valid><x>1.5</x><y>2</y><z>-3</z></point></qvs></ret>"));
        // The valid flag says no, but the numbers are passed on as the scanner wrote them, as
        // text.
        QCOMPARE(data.qvs.point->x, QString("1.5"));
        QCOMPARE(data.qvs.point->z, QString("-3"));
    }

    void messagesThatDoNotParseChangeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("truncated") << "<xml><ret cmd=\"info\"><info><typ>x";
        // Two whole messages in one text are refused here; splitting them is the job of the framer
        // in front of the parser.
        QTest::newRow("two roots") << "<xml></xml><xml></xml>";
        QTest::newRow("garbage") << "\x01\x02 not xml";
        QTest::newRow("empty") << "";
        // The angle brackets are not escaped, so the state is read as a tag that is not closed.
        // The row "check, scan in progress" has the readable form.
        QTest::newRow("unescaped angle text") << "<xml><ret cmd=\"check\"><Scan in progress></ret></xml>";
        // 200,000 levels have to be turned down as an ordinary parse error, without running out of
        // stack.
        QTest::newRow("nested far deeper than any reply")
            << "<xml><ret cmd=\"info\">" + QString("<a>").repeated(200000) +
                   QString("</a>").repeated(200000) + "</ret></xml>";
    }

    void messagesThatDoNotParseChangeNothing()
    {
        QFETCH(QString, text);
        // A message that parses but has no <ret> clears cmd, so the kept value proves that the
        // data was not touched at all.
        data.cmd = "before";
        const ReplyOutcome outcome = run(text);
        QVERIFY(!outcome.parsed);
        QVERIFY(outcome.effects.isEmpty());
        QCOMPARE(data.cmd, QString("before"));
    }

    void namesWithAColonParse()
    {
        const ReplyOutcome outcome = run(wrap("<ret cmd=\"report\"><report><file:abs>/r/S1.report</file:abs>"
                                              "<file:rel>S1.report</file:rel></report></ret>"));
        QVERIFY(outcome.parsed);
        // The two colon names end up in the plain fields absFile and relFile.
        QCOMPARE(data.report.absFile, QString("/r/S1.report"));
        QCOMPARE(data.report.relFile, QString("S1.report"));
    }

    // Over a live connection: the refusal stops the connect sequence, drops the link and reports
    // the lost connection a second later; what the refused scanner sent after it is not read.
    void oldFirmwareIsRefusedByTheLink_data()
    {
        // Holds a further reply that the simulator joins to its support reply, so that both reach
        // the link together; empty for none.
        QTest::addColumn<QString>("joinWith");
        QTest::newRow("the support reply alone") << "";
        QTest::newRow("a message box joined with it") << "messagebox Error ok 317 Mirror dusty";
    }
    void oldFirmwareIsRefusedByTheLink()
    {
        QFETCH(QString, joinWith);
        SimulatorOptions options;
        // The simulator reports this version during the connect sequence, before it is asked for
        // "support".
        options.firmware = "8.6.3";
        LinkFixture link(options);
        QVERIFY(link.started());
        if (!joinWith.isEmpty())
            link.sim().faults()->coalesceReplies("support", 1, joinWith);
        int lost = 0;
        GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::SOCKET_CONNECTION_FALSE, this,
                                                            "lost", [&lost](GlobalEvent &) { ++lost; });
        link.connectLink();
        // Waits for "support" as the latest line. While no line has come, value(-1) gives an empty
        // string and the wait goes on.
        QTRY_COMPARE(link.lines().value(link.lines().size() - 1), QString("support"));
        // The line is recorded as it arrives; the refusal comes with its answer.
        QTRY_VERIFY(!link.data().active);
        QVERIFY(link.data().messagebox && link.data().messagebox->active);
        // The joined box carries the number 317. If it were still read after the refusal, it would
        // replace the notice about the firmware.
        QVERIFY(!link.data().messagebox->typ.contains("317")); // the refusal's own box
        // The scanner is inactive by now, but the loss has not been reported yet; the next line
        // waits for it, with room beyond the one second.
        QCOMPARE(lost, 0);
        QTRY_COMPARE_WITH_TIMEOUT(lost, 1, 3000);
        // The connect sequence is ten lines long up to and including "support", so "userstatus
        // -all", which would come next, was not sent.
        QCOMPARE(link.lines().size(), 10); // nothing after "support"
        QCOMPARE(link.sim().commandConnectionCount(), 0);
        GlobalEventDispatcher::instance()->removeAllListeners(this);
    }

    void aScanInProgressEndsTheConnectSequence()
    {
        LinkFixture link;
        QVERIFY(link.started());
        // The scan has to run before the link connects, so that the answer to "check" can tell
        // about it.
        link.sim().startScanFromScanner();
        link.connectLink();
        QTRY_VERIFY(link.lines().contains("check"));
        QTRY_VERIFY(link.data().orderSequence.isEmpty());
        // The emptied sequence shows that the rest was dropped. The pause gives a line that was
        // sent nevertheless the time to arrive.
        QTest::qWait(100);
        // In a full sequence "status" follows "check"; here it must be missing, and no FTP command
        // may have been sent.
        QCOMPARE(link.lines().last(), QString("check"));
        QVERIFY(link.sim().record()->ftpCommands().isEmpty());
    }

    void aMessageBoxOfTheScannerIsKeptForTheAlert()
    {
        LinkFixture link;
        QVERIFY(link.started());
        link.connectLink();
        // Waits for the end of the connect sequence, so the box comes on an idle link and not
        // among the replies to its orders.
        QTRY_VERIFY(link.data().active && link.data().orderSequence.isEmpty());
        ScannerModel::MessageBox box;
        box.typ = "Warning";
        box.buttons = "retry,abort";
        box.err = "312";
        box.text = "Mirror blocked";
        link.sim().raiseMessageBox(box);
        // messagebox is empty until a box has come, so it is tested before active is read.
        QTRY_VERIFY(link.data().messagebox && link.data().messagebox->active);
        // The box took the whole way through the simulator, the connection and the parser, and has
        // the same form as in messageBoxRecord(): the typ, then " code: " and the err.
        QCOMPARE(link.data().messagebox->typ, QString("Warning code: 312"));
        QCOMPARE(link.data().messagebox->dialogButtons, (QStringList{"retry", "abort"}));
        QCOMPARE(link.data().messagebox->msg, QString("Mirror blocked"));
    }
};

QTEST_GUILESS_MAIN(TestReplyParser)
#include "tst_ReplyParser.moc"
