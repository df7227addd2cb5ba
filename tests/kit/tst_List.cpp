/*
 * Exercises a list that builds rows for the visible entries and reuses them on a scroll. The tests
 * use entries whose text is their index, set a row height and a size, hand over the data, then
 * move the scroller and read back which rows are shown. The counter of rows made is shared by the
 * tests and reset before each one. The last test sends real mouse events through a window; the
 * others drive the list directly.
 */
#include "kit/ItemTree.h"
#include "kit/List.h"
#include "kit/ListRow.h"
#include "kit/ScrollContainer.h"

#include <QQuickWindow>
#include <QtTest>

namespace
{
// An entry's text is its own index, so the texts on screen tell which entries are in view:
// numbers(3) gives "0", "1", "2".
QVariantList numbers(int count)
{
    QVariantList entries;
    for (int i = 0; i < count; ++i)
        entries << QString::number(i);
    return entries;
}

// Rows of text; each remembers how often it was made, to tell reuse from making anew.
int made = 0;
void useTextRows(List &list)
{
    // The first function makes a row and counts it; the second fills whichever row it is handed. A
    // row that is given another entry therefore changes its text without raising the count.
    list.setItemRenderer(
        [](List *) {
            ++made;
            return new ListRow;
        },
        [](QQuickItem *renderer, const QVariant &entry, int) {
            static_cast<ListRow *>(renderer)->show(entry.toString(), QString());
        });
}

// Valid only for a list set up with useTextRows(), because the cast to ListRow is unchecked. The
// texts come in the order of renderers(), which the tests expect to be entry order.
QStringList shownTexts(const List &list)
{
    QStringList texts;
    for (QQuickItem *renderer : list.renderers())
        texts << static_cast<ListRow *>(renderer)->text();
    return texts;
}
} // namespace

// The virtualised list: rows exist only for what is in view, and move to other entries on a scroll.
class TestList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { made = 0; }

    void onlyTheRowsInViewAreMadeAndReusedWhileScrolling()
    {
        List list;
        useTextRows(list);
        list.setRowHeight(50);
        list.setSize(QSizeF(300, 200)); // four rows in view
        list.setDataProvider(numbers(10000));
        QCOMPARE(list.implicitHeight(), 500000.0);
        QCOMPARE(list.scroller()->contentHeight(), 500000.0);
        QCOMPARE(shownTexts(list), (QStringList{"0", "1", "2", "3", "4", "5"})); // one spare row below
        const int madeAtFirst = made;
        QVERIFY(madeAtFirst <= 7);

        // 100000 / 50 puts row 2000 at the top and the lower edge at 100200 / 50 = 2004. With a
        // spare row on both sides that is 1999 to 2005, seven rows, the same bound as on
        // madeAtFirst.
        list.scroller()->setScrollY(100000); // row 2000 at the top
        QCOMPARE(shownTexts(list), (QStringList{"1999", "2000", "2001", "2002", "2003", "2004", "2005"}));
        for (QQuickItem *renderer : list.renderers())
            QCOMPARE(renderer->y(), list.indexOf(renderer) * 50.0);
        list.scroller()->setScrollY(list.scroller()->maxScrollY());
        QCOMPARE(shownTexts(list).last(), QString("9999"));
        QVERIFY(made <= madeAtFirst + 2); // scrolling end to end made hardly any row
    }

    void aNewListStartsAtTheTopAndShorterListsShowAllTheirRows()
    {
        List list;
        useTextRows(list);
        list.setRowHeight(50);
        list.setSize(QSizeF(300, 200));
        list.setDataProvider(numbers(100));
        list.scroller()->setScrollY(2000);
        // Two rows are 100 high in a view of 200, so the old offset of 2000 would lie past the
        // end; new data must put the scroller back to 0.
        list.setDataProvider(numbers(2));
        QCOMPARE(list.scroller()->scrollY(), 0.0);
        QCOMPARE(shownTexts(list), (QStringList{"0", "1"}));
        list.setDataProvider({});
        QVERIFY(list.renderers().isEmpty());
        QCOMPARE(list.scroller()->contentHeight(), 0.0);
    }

    void aReleasedRowIsReportedUnlessTheListScrolls()
    {
        List list;
        useTextRows(list);
        list.setRowHeight(50);
        list.setSize(QSizeF(300, 200));
        list.setDataProvider(numbers(20));
        QSignalSpy touched(&list, &List::rendererTouched);
        QQuickItem *third = list.renderers()[2];
        Q_EMIT static_cast<ListRow *>(third)->released();
        QCOMPARE(touched.size(), 1);
        QCOMPARE(touched.first().first().toInt(), 2);
        // The same row is released again, now with the scroller marked as scrolling, so the count
        // has to stay at 1.
        list.scroller()->setScrolling(true);
        Q_EMIT static_cast<ListRow *>(third)->released();
        QCOMPARE(touched.size(), 1);
    }

    void scrollingToAnEntryStopsAtTheEnd()
    {
        List list;
        // Ten rows of 40 are 400 high in a view of 120, so the largest offset is 280. Entry 5 fits
        // at 5 * 40 = 200, while entry 9 would need 360 and is held at 280.
        list.setRowHeight(40);
        list.setSize(QSizeF(300, 120));
        list.setDataProvider(numbers(10));
        list.scrollToIndex(5, 0);
        QCOMPARE(list.scroller()->scrollY(), 200.0);
        list.scrollToIndex(9, 0);
        QCOMPARE(list.scroller()->scrollY(), 280.0); // the last row at the bottom
        // With a non-zero second argument the offset need not be reached at once, so the result is
        // polled for.
        list.scrollToIndex(0, 0.05);
        QTRY_COMPARE(list.scroller()->scrollY(), 0.0);
    }

    void aDragInAWindowScrollsTheRows()
    {
        QQuickWindow window;
        window.resize(300, 200);
        auto *list = addChild(window.contentItem(), new List);
        useTextRows(*list);
        list->setRowHeight(50);
        list->setSize(QSizeF(300, 200));
        list->setDataProvider(numbers(1000));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy touched(list, &List::rendererTouched);
        QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(150, 180));
        for (int y = 170; y >= 20; y -= 10)
            QTest::mouseMove(&window, QPoint(150, y));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(150, 20));
        QTRY_VERIFY(list->scroller()->scrollY() > 50);
        QVERIFY(!shownTexts(*list).contains("0"));
        QCOMPARE(touched.size(), 0); // a drag is no tap
        // A release is not reported while the list scrolls, so the click has to wait until the
        // movement after the drag has ended.
        QTRY_VERIFY(!list->isScrolling());
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(150, 100));
        QTRY_COMPARE(touched.size(), 1);
    }
};

QTEST_MAIN(TestList)
#include "tst_List.moc"
