/*
 * Tests the dialog module between its two neighbours, the global bus and the platform's dialogs,
 * with a fake in place of the latter. Requests come in over the bus or by direct call, the fake
 * notes what would be shown, and its close() plays the user's press. The module then turns the
 * pressed label into an answer in the scanner model, a screen change or a text input result, which
 * a recorder on the bus picks up. The model, the dispatcher and the dialog instance are shared by
 * the whole process, so init() and cleanup() set them up and take them down around each test in a
 * fixed order.
 */
#include "config/DynamicConfig.h"
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "dialog/DialogModule.h"
#include "events/ScreenId.h"
#include "support/FakeNativeDialogs.h"
#include "support/LocaleFixture.h"

#include <QtTest>

#include <memory>

namespace
{
// What the bus saw, with the scanner model as it was at that moment.
struct Raised {
    QString type;
    QVariantMap data;
    // Kept as a QVariant because an answer may be text or a number, and the tests compare that
    // type as well.
    QVariant answer;
    bool boxActive = false;
};

// Takes a snapshot of the model inside the listener. This shows the order of the module's steps,
// for instance that the answer is already stored when the event announcing it goes out; looking at
// the model afterwards could not.
class BusRecorder
{
public:
    BusRecorder()
    {
        for (const QString &type : {GlobalEvent::SCANNER_SEND_ANSWER, GlobalEvent::CHANGE_NAVIGATOR_SCREEN,
                                    GlobalEvent::DIALOG_CLOSE_DIALOG_INPUT})
            GlobalEventDispatcher::instance()->addEventListener(type, this, &BusRecorder::record);
    }
    // The dispatcher would otherwise keep calling record() on a destroyed object.
    ~BusRecorder() { GlobalEventDispatcher::instance()->removeAllListeners(this); }

    void record(GlobalEvent &event)
    {
        const ScannerData &data = DynamicConfig::instance()->scannerData();
        // The scanner model may hold no box at all, so the record is tested before its flag is
        // read; without one the flag counts as false.
        raised.append({event.type(), event.map(), data.answer, data.messagebox && data.messagebox->active});
    }

    QList<Raised> raised;
};

// Everything but the buttons and the flag is fixed, and alertsShowTheRecordUnderTheirIds() expects
// exactly these texts.
MessageboxRecord box(const QStringList &buttons, bool active = true)
{
    MessageboxRecord record;
    record.typ = QStringLiteral("Warning");
    record.msg = QStringLiteral("Battery low");
    record.code = QStringLiteral("17");
    record.buttons = buttons;
    record.active = active;
    return record;
}
} // namespace

// Covers alerts, text input and toasts of the module. Most tests show a box, press a button by
// number and compare the recorded events. Buttons are numbered from 1 in the order of the record's
// labels, and the tests always close through the id under which the dialog was shown.
class TestDialogModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocaleFixture> texts;
    // Owned here, while NativeDialogs is handed a bare pointer to it; that is why cleanup()
    // withdraws the pointer before releasing the object.
    std::unique_ptr<FakeNativeDialogs> dialogs;
    std::unique_ptr<DialogModule> module;
    std::unique_ptr<BusRecorder> bus;

    ScannerData &scanner() { return DynamicConfig::instance()->scannerData(); }

    // A scanner box as the link shows it: the record lives in the scanner model and goes out by direct call.
    void showScannerBox(const QStringList &buttons, bool active = true)
    {
        // The record is stored in the model first and the stored one is passed on, so the tests
        // can follow its active flag there. The other arguments are given the word "ignored"
        // because title and buttons come from the record, as alertsShowTheRecordUnderTheirIds()
        // confirms.
        scanner().messagebox = box(buttons, active);
        module->showDialog(QStringLiteral("ignored title"), QString(), {QStringLiteral("ignored")},
                           QStringLiteral("ignored"), *scanner().messagebox);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The module recognises some buttons by their translated text, so the labels used in the
        // tests must match these values to the letter. The fixture is kept for the whole class
        // because its package is published anew for each test.
        texts = std::make_unique<LocaleFixture>(QHash<QString, QString>{
            {QStringLiteral("LABEL_BTN_SEND_REPORT"), QStringLiteral("send report")},
            {QStringLiteral("LABEL_VIEWFLAT"), QStringLiteral("Flat View")},
            {QStringLiteral("LABEL_VIEW360"), QStringLiteral("Bubble View")},
            {QStringLiteral("LABEL_DIALOG_LABELNAME_INPUT"), QStringLiteral("Label")},
            {QStringLiteral("LABEL_DIALOG_LABELPROMPT_INPUT"), QStringLiteral("Text")},
        });
    }

    void init()
    {
        // The reset has to come before publish(), since it also empties the registry that holds
        // the locale package.
        DynamicConfig::instance()->resetForTests();
        texts->publish();
        dialogs = std::make_unique<FakeNativeDialogs>();
        NativeDialogs::setInstance(dialogs.get());
        module = std::make_unique<DialogModule>();
        // Connects the module to the bus; without it the requests sent with dispatchEvent() would
        // reach nobody.
        module->init();
        bus = std::make_unique<BusRecorder>();
    }

    void cleanup()
    {
        // The listeners go before the module they belong to is destroyed, so that no later event
        // can reach it.
        GlobalEventDispatcher::instance()->removeAllListeners(module.get());
        bus.reset();
        module.reset();
        NativeDialogs::setInstance(nullptr);
        dialogs.reset();
    }

    void pressedLabelBecomesAnswerOrScreen_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QVariant>("answer");  // sent with "scannerSendAnswer"; invalid: none sent
        QTest::addColumn<QString>("toScreen"); // "" when the screen stays
        QTest::addColumn<bool>("activeAfter");
        // Tells two kinds of failure apart. "cleared" means a label was found and the old answer
        // wiped, even if the word meant nothing. "stale" means no label was picked and the model
        // was left alone.
        QTest::addColumn<QVariant>("answerAfter");

        const QStringList yesNo{"yes", "no", "send report"};
        const QVariant none;
        const QVariant cleared = QString();
        const QVariant stale = QStringLiteral("stale");
        // "ok", "yes" and "ignore" all become the answer "ignore"; "no" and "abort" both become
        // "abort".
        QTest::newRow("ok") << QStringList{"ok"} << 1 << QVariant("ignore") << "" << false
                            << QVariant("ignore");
        QTest::newRow("yes") << yesNo << 1 << QVariant("ignore") << "" << false << QVariant("ignore");
        QTest::newRow("no") << yesNo << 2 << QVariant("abort") << "" << false << QVariant("abort");
        QTest::newRow("ignore") << QStringList{"retry", "ignore"} << 2 << QVariant("ignore") << "" << false
                                << QVariant("ignore");
        QTest::newRow("abort") << QStringList{"abort", "retry"} << 1 << QVariant("abort") << "" << false
                               << QVariant("abort");
        // Retry is answered with the integer 3, not with a text.
        QTest::newRow("retry sends a number")
            << QStringList{"abort", "retry"} << 2 << QVariant(3) << "" << false << QVariant(3);
        // Buttons that open a screen send no answer. The box stays active, so the scanner's
        // question is still open when the operator comes back.
        QTest::newRow("send report keeps the box waiting")
            << yesNo << 3 << none << ScreenId::bugreportScreen << true << cleared;
        QTest::newRow("flat view") << QStringList{"Flat View", "Bubble View"} << 1 << none
                                   << ScreenId::flatviewScreen << true << cleared;
        QTest::newRow("bubble view") << QStringList{"Flat View", "Bubble View"} << 2 << none
                                     << ScreenId::panoramaScreen << true << cleared;
        // "OK" is not "ok": the old answer is cleared, but nothing is sent and the box stays
        // active.
        QTest::newRow("letter case counts") << QStringList{"OK", "Yes"} << 1 << none << "" << true << cleared;
        QTest::newRow("send report in other case")
            << QStringList{"Send Report"} << 1 << none << "" << true << cleared;
        QTest::newRow("unknown word") << QStringList{"later"} << 1 << none << "" << true << cleared;
        // Three labels allow the numbers 1 to 3, so 0, 4 and -1 are turned away before the answer
        // is touched.
        QTest::newRow("button 0 picks nothing") << yesNo << 0 << none << "" << true << stale;
        QTest::newRow("beyond the last button") << yesNo << 4 << none << "" << true << stale;
        QTest::newRow("negative button") << yesNo << -1 << none << "" << true << stale;
        QTest::newRow("empty label") << QStringList{""} << 1 << none << "" << true << stale;
    }

    void pressedLabelBecomesAnswerOrScreen()
    {
        QFETCH(QStringList, buttons);
        QFETCH(int, pressed);
        QFETCH(QVariant, answer);
        QFETCH(QString, toScreen);
        QFETCH(bool, activeAfter);
        QFETCH(QVariant, answerAfter);

        // The send-report row starts from a settled box to show that the press itself marks it waiting.
        const bool sendReport = toScreen == ScreenId::bugreportScreen;
        // For the send-report row this passes false. The expected true afterwards can then come
        // from nothing but the press.
        showScannerBox(buttons, !sendReport);
        // Set after the box is shown, so that a "stale" found later proves the press did not touch
        // the answer.
        scanner().answer = QStringLiteral("stale");
        dialogs->close(DialogModule::DIRECT_ALERT_ID, pressed);

        QList<Raised> expected;
        // By the time the screen change goes out the answer is already empty and the box already
        // marked active, so the new screen finds the model settled.
        if (!toScreen.isEmpty())
            expected.append({GlobalEvent::CHANGE_NAVIGATOR_SCREEN,
                             {{BusRequests::TO_SCREEN, toScreen}},
                             QString(),
                             activeAfter});
        // The answer event carries no data; the receiver reads the model. The answer must
        // therefore be stored and the box switched off before the event is raised.
        if (answer.isValid())
            expected.append({GlobalEvent::SCANNER_SEND_ANSWER, {}, answer, false});
        QCOMPARE(bus->raised.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(bus->raised[i].type, expected[i].type);
            QCOMPARE(bus->raised[i].data, expected[i].data);
            QCOMPARE(bus->raised[i].answer, expected[i].answer);
            // QVariant's comparison converts between numeric types, so an integer 3 would equal a
            // floating 3.0; the type is checked on its own for that reason.
            QCOMPARE(bus->raised[i].answer.typeId(), expected[i].answer.typeId());
            QCOMPARE(bus->raised[i].boxActive, expected[i].boxActive);
        }
        QCOMPARE(scanner().messagebox->active, activeAfter);
        QCOMPARE(scanner().answer, answerAfter);
    }

    void alertsShowTheRecordUnderTheirIds()
    {
        const MessageboxRecord question = box({"Flat View", "Bubble View"});
        GlobalEventDispatcher::instance()->dispatchEvent(
            GlobalEvent::DIALOG_SHOW_DIALOG, QVariantMap{{"messagebox", QVariant::fromValue(question)}});
        showScannerBox({"yes", "no", "send report"});

        QCOMPARE(dialogs->shown.size(), 2);
        // This local name hides the recorder member for the rest of the function.
        const auto &bus = dialogs->shown[0];
        QCOMPARE(bus.kind, QString("alert"));
        QCOMPARE(bus.dialogId, 777);
        QCOMPARE(bus.title, QString("Warning"));
        QCOMPARE(bus.message, QString("Battery low"));
        // No cancel label is given for alerts, so every button is one of the other labels and the
        // numbering starts at 1 with the first of them.
        QCOMPARE(bus.cancelLabel, QString());
        QCOMPARE(bus.otherLabels, (QStringList{"Flat View", "Bubble View"}));
        const auto &direct = dialogs->shown[1];
        QCOMPARE(direct.dialogId, 888);
        QCOMPARE(direct.title, QString("Warning"));
        QCOMPARE(direct.cancelLabel, QString());
        QCOMPARE(direct.otherLabels, (QStringList{"yes", "no", "send report"}));
    }

    // Covers both a map without the "messagebox" key and an event without any data. Since no
    // record was taken over, a close that arrives anyway has no label to look up and raises
    // nothing.
    void aBusAlertWithoutARecordShowsNothing()
    {
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_DIALOG, QVariantMap());
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_DIALOG);
        QVERIFY(dialogs->shown.isEmpty());
        dialogs->close(DialogModule::BUS_ALERT_ID, 1);
        QVERIFY(bus->raised.isEmpty());
    }

    // The module keeps one current record, not one per dialog. Button 1 of the first box would
    // have meant "ok" and the answer "ignore"; read on the second record it is "retry" and gives
    // 3.
    void aNewAlertReplacesTheCurrentRecord()
    {
        showScannerBox({"ok"});
        showScannerBox({"retry"});
        dialogs->close(DialogModule::DIRECT_ALERT_ID,
                       1); // the first alert's button, read on the second record
        QCOMPARE(bus->raised.size(), 1);
        QCOMPARE(bus->raised[0].answer, QVariant(3));
    }

    // After closeDialog() the next alert close is dropped: no event, and the box stays active.
    // That close also uses up the flag, so the second one is handled normally and answers
    // "ignore".
    void closingFlagSwallowsOneClose()
    {
        showScannerBox({"ok"});
        module->closeDialog();
        dialogs->close(DialogModule::DIRECT_ALERT_ID, 1);
        QVERIFY(bus->raised.isEmpty());
        QVERIFY(scanner().messagebox->active);

        dialogs->close(DialogModule::DIRECT_ALERT_ID, 1);
        QCOMPARE(bus->raised.size(), 1);
        QCOMPARE(bus->raised[0].answer, QVariant("ignore"));
    }

    // If the flag survived a new dialog, the user's first real press on it would be lost. In each
    // row exactly one answer after one close shows that the flag was gone.
    void showingAnyDialogClearsTheClosingFlag_data()
    {
        QTest::addColumn<bool>("viaBus");
        QTest::addColumn<bool>("inputFirst");
        QTest::newRow("direct alert") << false << false;
        QTest::newRow("bus alert") << true << false;
        QTest::newRow("text input, then an alert") << false << true;
    }

    void showingAnyDialogClearsTheClosingFlag()
    {
        QFETCH(bool, viaBus);
        QFETCH(bool, inputFirst);
        showScannerBox({"ok"});
        module->closeDialog();
        // No further alert is shown on this path, so the flag can have been cleared by nothing but
        // the input dialog. The close then reads the record of the first box.
        if (inputFirst) {
            GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_DIALOG_INPUT);
            module->closeDialog();
            GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_DIALOG_INPUT);
        }
        if (viaBus)
            GlobalEventDispatcher::instance()->dispatchEvent(
                GlobalEvent::DIALOG_SHOW_DIALOG,
                QVariantMap{{"messagebox", QVariant::fromValue(box({"no"}))}});
        else if (!inputFirst)
            showScannerBox({"no"});

        // The id has to match the way the last alert was shown, over the bus or by direct call.
        const int id = viaBus ? DialogModule::BUS_ALERT_ID : DialogModule::DIRECT_ALERT_ID;
        dialogs->close(id, 1);
        QCOMPARE(bus->raised.size(), 1);
        QCOMPARE(bus->raised[0].type, GlobalEvent::SCANNER_SEND_ANSWER);
    }

    // Here Cancel is button 0 and OK is button 1. "show" is true for 1 alone, while the text is
    // passed on in each case, even after Cancel, so a receiver has to look at "show" first.
    void textInputDialog_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("show");
        QTest::newRow("OK with an empty field") << 1 << "" << true;
        QTest::newRow("OK with a name") << 1 << "Pillar <3>" << true;
        QTest::newRow("Cancel") << 0 << "typed anyway" << false;
        QTest::newRow("dismissed beyond the buttons") << 2 << "" << false;
    }

    // Follows the flag through an input dialog opened over an alert. Showing the input clears the
    // flag and the second closeDialog() sets it again. The input's close is reported all the same,
    // the first alert close is swallowed, and the second answers "ignore", which brings the count
    // from 1 to 2.
    void textInputDialog()
    {
        QFETCH(int, pressed);
        QFETCH(QString, entered);
        QFETCH(bool, show);

        showScannerBox({"ok"});
        module->closeDialog();
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_DIALOG_INPUT);
        const auto &input = dialogs->shown.last();
        QCOMPARE(input.kind, QString("input"));
        QCOMPARE(input.dialogId, 999);
        QCOMPARE(input.title, QString("Label"));
        QCOMPARE(input.message, QString("Text"));
        QCOMPARE(input.cancelLabel, QString("Cancel"));
        QCOMPARE(input.otherLabels, QStringList{"OK"});

        // The input's close neither reads nor changes the closing flag.
        module->closeDialog();
        dialogs->close(DialogModule::INPUT_DIALOG_ID, pressed, entered);
        QCOMPARE(bus->raised.size(), 1);
        QCOMPARE(bus->raised[0].type, GlobalEvent::DIALOG_CLOSE_DIALOG_INPUT);
        QCOMPARE(bus->raised[0].data, (QVariantMap{{"show", show}, {"text", entered}}));

        dialogs->close(DialogModule::DIRECT_ALERT_ID, 1);
        QCOMPARE(bus->raised.size(), 1);
        // The alert's record was kept through the input dialog.
        dialogs->close(DialogModule::DIRECT_ALERT_ID, 1);
        QCOMPARE(bus->raised.size(), 2);
        QCOMPARE(bus->raised[1].answer, QVariant("ignore"));
    }

    // A toast requested over the bus gets length 1 whatever its text, shown here with a short
    // message and one of 400 characters. A direct call passes its own length through, here 12.
    void toastLengths()
    {
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_TOAST,
                                                         QVariantMap{{"msg", "Connection closed"}});
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_TOAST,
                                                         QVariantMap{{"msg", QString(400, 'x')}});
        module->showToast(QStringLiteral("Status error"), 12);
        QCOMPARE(dialogs->shown.size(), 3);
        QCOMPARE(dialogs->shown[0].message, QString("Connection closed"));
        QCOMPARE(dialogs->shown[0].length, 1);
        QCOMPARE(dialogs->shown[1].length, 1);
        QCOMPARE(dialogs->shown[2].message, QString("Status error"));
        QCOMPARE(dialogs->shown[2].length, 12);
    }

    // Without an installed instance each request has to end quietly. The fixture's module is taken
    // off the bus first so that the input request reaches the bare one alone. The fake still
    // exists but is no longer installed, so its empty list shows that nothing got to it.
    void withoutPlatformDialogsNothingBreaks()
    {
        GlobalEventDispatcher::instance()->removeAllListeners(module.get());
        NativeDialogs::setInstance(nullptr);
        DialogModule bare;
        bare.init();
        bare.showDialog(QString(), QString(), {}, QString(), box({"ok"}));
        bare.showToast(QStringLiteral("x"), 6);
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::DIALOG_SHOW_DIALOG_INPUT);
        // The bare module is a local object and must leave the bus before it goes out of scope;
        // cleanup() looks after the fixture's module only.
        GlobalEventDispatcher::instance()->removeAllListeners(&bare);
        QVERIFY(dialogs->shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDialogModule)
#include "tst_DialogModule.moc"
