/*
 * Sets and picks entries on real PickerList and List objects, then checks the index, the label and
 * the number of signals. An index of -1 means no choice and brings the prompt back on the button.
 * The picker's changed signal reports that the index moved, whether through a pick, the program or
 * shorter data, while picked reports a choice made in the pop-up. The tests that open the pop-up,
 * or try to, put the picker in a window, because the pop-up is looked up below the window's
 * content item.
 */
#include "kit/Button.h"
#include "kit/Callout.h"
#include "kit/ItemTree.h"
#include "kit/List.h"
#include "kit/PickerList.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// The key "text" must match the name given to setLabelField(), or the labels are not found.
QVariantList entries(std::initializer_list<const char *> labels)
{
    QVariantList out;
    for (const char *label : labels)
        out << QVariantMap{{"text", QString::fromLatin1(label)}};
    return out;
}
} // namespace

// The picker list and the list inside its pop-up: the chosen entry, its notices and the prompt.
class PickerListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectionAnnouncedAlsoFromProgram_data();
    void selectionAnnouncedAlsoFromProgram();
    void shorterDataDropsTheChoice();
    void popUpPicksAndCloses();
    void disabledPickerOpensNothing();
    void listSelection();
};

// "index" is what the program sets and "selected" what is read back. With three entries the valid
// indexes are 0 to 2, so 7 turns into -1; that was the value before, hence no notice.
void PickerListTest::selectionAnnouncedAlsoFromProgram_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("notices");
    QTest::addColumn<QString>("buttonLabel");
    QTest::newRow("choose the second") << 1 << 1 << 1 << "b";
    QTest::newRow("no choice stays no choice: no notice") << -1 << -1 << 0 << "Choose";
    QTest::newRow("out of range is no choice") << 7 << -1 << 0 << "Choose";
}

void PickerListTest::selectionAnnouncedAlsoFromProgram()
{
    QFETCH(int, index);
    QFETCH(int, selected);
    QFETCH(int, notices);
    QFETCH(QString, buttonLabel);

    PickerList picker;
    picker.setPrompt("Choose");
    picker.setLabelField("text");
    picker.setDataProvider(entries({"a", "b", "c"}));
    picker.ensureInitialized();
    // Attached after the setup, so only notices caused by setSelectedIndex() are counted.
    QSignalSpy changed(&picker, &PickerList::changed);
    picker.setSelectedIndex(index);
    QCOMPARE(picker.selectedIndex(), selected);
    QCOMPARE(changed.count(), notices);
    QCOMPARE(picker.button()->label(), buttonLabel);
}

void PickerListTest::shorterDataDropsTheChoice()
{
    PickerList picker;
    picker.setPrompt("Choose");
    picker.setLabelField("text");
    picker.setDataProvider(entries({"a", "b", "c"}));
    picker.ensureInitialized();
    picker.setSelectedIndex(2);
    // Attached after index 2 was chosen, so the single notice expected is the step from 2 to -1,
    // when one entry is left and index 2 no longer exists.
    QSignalSpy changed(&picker, &PickerList::changed);
    picker.setDataProvider(entries({"a"}));
    QCOMPARE(picker.selectedIndex(), -1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(picker.button()->label(), QString("Choose"));
}

void PickerListTest::popUpPicksAndCloses()
{
    QQuickWindow window;
    window.resize(400, 600);
    auto *picker = addChild(window.contentItem(), new PickerList);
    picker->setLabelField("text");
    picker->setDataProvider(entries({"a", "b", "c", "d"}));
    picker->setSize(QSizeF(200, 40));
    // Low enough that the four entries do not fit, which is what leaves one of them without a
    // renderer below.
    picker->setPopUpMaxHeight(120);
    QSignalSpy changed(picker, &PickerList::changed);
    QSignalSpy picked(picker, &PickerList::picked);

    picker->button()->trigger();
    QVERIFY(picker->isPopUpOpen());
    // The open pop-up hangs below the window's content item, not inside the picker, so the search
    // starts there.
    auto *callout = window.contentItem()->findChild<Callout *>();
    QVERIFY(callout);
    auto *list = qobject_cast<List *>(callout->content());
    QVERIFY(list);
    QCOMPARE(list->height(), 120.0);                  // at most the maximum, the rest scrolls
    QCOMPARE(list->renderers().size(), qsizetype(3)); // the rows in view and one more: virtualised

    // The list has not been scrolled, so renderer 2 shows entry 2, "c". This one tap selects the
    // entry, closes the pop-up and sends both signals.
    qobject_cast<Button *>(list->renderers()[2])->trigger();
    QCOMPARE(picker->selectedIndex(), 2);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!picker->isPopUpOpen());
    QCOMPARE(picker->button()->label(), QString("c"));
    QCOMPARE(picked.count(), 1);
    // The first argument of the first picked signal is the index of the entry.
    QCOMPARE(picked.at(0).at(0).toInt(), 2);

    // A choice made by the program is announced as a change, never as a pick.
    picker->setSelectedIndex(0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(picked.count(), 1);
}

void PickerListTest::disabledPickerOpensNothing()
{
    QQuickWindow window;
    auto *picker = addChild(window.contentItem(), new PickerList);
    picker->setDataProvider(entries({"a"}));
    picker->setEnabled(false);
    // Called directly and not through the button, so the picker itself has to refuse while it is
    // disabled.
    picker->openPopUp();
    QVERIFY(!picker->isPopUpOpen());
}

void PickerListTest::listSelection()
{
    List list;
    list.setLabelField("text");
    list.setSize(QSizeF(200, 200)); // rows are made only for what is in view
    list.setDataProvider(entries({"x", "y"}));
    QSignalSpy changed(&list, &List::changed);
    QSignalSpy tapped(&list, &List::itemTriggered);
    // select() acts as a tap: it sends itemTriggered even if the entry is already chosen, but
    // changed only when the index moves. Two calls with 1 therefore give two taps and one change.
    list.select(1);
    QCOMPARE(list.selectedItem().toMap().value("text").toString(), QString("y"));
    QVERIFY(qobject_cast<Button *>(list.renderers()[1])->isSelected());
    list.select(1); // a second tap on the chosen entry is still a tap
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tapped.count(), 2);
    // Any index outside the data is stored as -1, here from -5, and the row that was marked as
    // selected loses its mark.
    list.setSelectedIndex(-5);
    QCOMPARE(list.selectedIndex(), -1);
    QVERIFY(!qobject_cast<Button *>(list.renderers()[1])->isSelected());
}

QTEST_MAIN(PickerListTest)
#include "tst_PickerList.moc"
