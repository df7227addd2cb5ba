/*
 * Checks how three input rows carry values between the screen and the scanner model. The text row
 * and the level row are filled with updateALL() and written back by saveData(); the text row is
 * told by a key which setting to write, and the level row combines its check mark with the
 * scanner's compensator value. The check row is not saved here: its update() switches it between
 * usable and greyed out. The model is shared, so each test that looks at a setting assigns it
 * first.
 */
#include "buttons/CheckButton.h"
#include "buttons/CheckWithLabelButton.h"
#include "buttons/InputActiveButton.h"
#include "config/DynamicConfig.h"
#include "kit/Check.h"
#include "kit/TextInput.h"
#include "support/ui/RowStage.h"

#include <QtTest>

namespace
{
ScannerData &model()
{
    return DynamicConfig::instance()->scannerData();
}

// The fields all differ from each other and from "new", so a save that hits the wrong field shows
// up. The two positions start as 3 and 4, which makes it visible when both are overwritten.
UsersettingsRecord filledSettings()
{
    UsersettingsRecord s;
    s.comment = "old comment";
    s.position = "3";
    s.positionnext = "4";
    s.username = "old user";
    s.add = "old add";
    return s;
}
} // namespace

// The text row saved by key, the level row's number rule and compensator rule, and the check row that
// its screen greys out.
class TextAndCheckRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { RowStage::setUp(640, 1); }
    void cleanup() { RowStage::tearDown(); }

    void textSavedByKey_data();
    void textSavedByKey();
    void textShownAndEmptied();
    void levelRoundTrip_data();
    void levelRoundTrip();
    void checkRowGreyedOutAndBack();
};

// Each row states all five settings after the save, not just the one the key names, so a stray
// write to a neighbour fails too.
void TextAndCheckRowsTest::textSavedByKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("positionnext");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("add");
    QTest::newRow("comment") << "comment"
                             << "new"
                             << "3"
                             << "4"
                             << "old user"
                             << "old add";
    QTest::newRow("position sets both positions") << "position"
                                                  << "old comment"
                                                  << "new"
                                                  << "new"
                                                  << "old user"
                                                  << "old add";
    QTest::newRow("username") << "username"
                              << "old comment"
                              << "3"
                              << "4"
                              << "new"
                              << "old add";
    QTest::newRow("add") << "add"
                         << "old comment"
                         << "3"
                         << "4"
                         << "old user"
                         << "new";
    // The record does have a project field, but the text row does not handle that key; the test
    // expects project to remain "kept".
    QTest::newRow("unknown key changes nothing") << "project"
                                                 << "old comment"
                                                 << "3"
                                                 << "4"
                                                 << "old user"
                                                 << "old add";
}

void TextAndCheckRowsTest::textSavedByKey()
{
    QFETCH(QString, key);
    model().usersettings = filledSettings();
    model().usersettings.project = "kept";

    InputActiveButton row;
    row.create("Caption", {"prompt"});
    row.updateALL("before");
    // Puts text into the field the way editing does. "before" appears in no expected value, so
    // saveData() has to read the current input and not the text given to updateALL().
    row.input()->editorTextEdited("new");
    row.saveData(key);

    const UsersettingsRecord &s = model().usersettings;
    QTEST(s.comment, "comment");
    QTEST(s.position, "position");
    QTEST(s.positionnext, "positionnext");
    QTEST(s.username, "username");
    QTEST(s.add, "add");
    QCOMPARE(s.project, QString("kept"));
}

void TextAndCheckRowsTest::textShownAndEmptied()
{
    InputActiveButton row;
    row.create("Error number", {"prompt"});
    QCOMPARE(row.text(), QString());
    row.updateALL("E 42");
    QCOMPARE(row.text(), QString("E 42"));
    QCOMPARE(row.input()->text(), QString("E 42"));
    // The error report empties its inputs this way after sending.
    row.updateALL(QString());
    QCOMPARE(row.text(), QString());
    model().usersettings = filledSettings();
    // An empty text is saved like any other: it replaces "old comment" instead of being skipped.
    row.saveData("comment");
    QCOMPARE(model().usersettings.comment, QString());
}

// The stored level decides just whether the box is checked, and the saved one is worked out
// afresh: "0" when unchecked, "2" when checked with compensator "1", and "1" when checked
// otherwise. So "2" comes back as "1" if the compensator is "0", and "1" comes back as "2" if it
// is "1".
void TextAndCheckRowsTest::levelRoundTrip_data()
{
    QTest::addColumn<QString>("uselevel");
    QTest::addColumn<QString>("compensator");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("saved");
    QTest::newRow("2 on a scanner without compensator saves 1") << "2"
                                                                << "0" << true << "1";
    QTest::newRow("1 with a compensator saves 2") << "1"
                                                  << "1" << true << "2";
    QTest::newRow("empty reads as unchecked") << ""
                                              << "1" << false << "0";
    QTest::newRow("0 reads as unchecked") << "0"
                                          << "0" << false << "0";
    // Text that is not a number counts as checked; among these rows, the empty text and "0" are
    // what leave the box unchecked.
    QTest::newRow("a text that is no number checks") << "yes"
                                                     << "" << true << "1";
    // An empty compensator value is treated like "0", so the lower level is saved.
    QTest::newRow("no info record: level") << "1"
                                           << "" << true << "1";
}

void TextAndCheckRowsTest::levelRoundTrip()
{
    QFETCH(QString, uselevel);
    QFETCH(QString, compensator);
    // A value that no row expects after saving: if it is still there after updateALL(), filling
    // the row wrote nothing.
    model().usersettings.uselevel = "untouched";
    model().info.compensator = compensator;

    CheckWithLabelButton row;
    row.create("Level", {}, 0);
    QVERIFY(!row.check()->isChecked());
    // This kind of row has no value box, so code that handles rows in general has to allow for
    // null here.
    QVERIFY(!row.valueBox());
    row.updateALL(uselevel);
    QTEST(row.check()->isChecked(), "checked");
    QCOMPARE(model().usersettings.uselevel, QString("untouched")); // nothing written before the save
    row.saveData();
    QTEST(model().usersettings.uselevel, "saved");
}

// The row starts out checked. Greying it out unchecks it, disables it and halves its opacity;
// enabling it again sets the check mark. The operator's own unchecking before that is not
// restored, so a screen that calls update(true) discards that choice.
void TextAndCheckRowsTest::checkRowGreyedOutAndBack()
{
    CheckButton row;
    row.create("Add logfile", {}, 0);
    QVERIFY(row.isChecked());
    row.check()->trigger(); // the operator unchecks it
    QVERIFY(!row.isChecked());

    row.update(false);
    QVERIFY(!row.isChecked());
    QVERIFY(!row.check()->isEnabled());
    QCOMPARE(row.check()->opacity(), 0.5);

    row.update(true);
    QVERIFY(row.isChecked());
    QVERIFY(row.check()->isEnabled());
    QCOMPARE(row.check()->opacity(), 1.0);
}

QTEST_MAIN(TextAndCheckRowsTest)
#include "tst_TextAndCheckRows.moc"
