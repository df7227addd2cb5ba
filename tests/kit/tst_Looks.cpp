/*
 * Puts one control at a time into a real window and counts the looks loaded into it and its child
 * items. A row carries a function that makes the control, not a finished control, so construction
 * happens inside the test, after the warning filters are in place. A matching warning fails the
 * row, the count has to reach the row's number, and the window has to yield an image.
 */
#include "kit/Button.h"
#include "kit/Callout.h"
#include "kit/Check.h"
#include "kit/ItemTree.h"
#include "kit/Label.h"
#include "kit/List.h"
#include "kit/LookLoader.h"
#include "kit/PickerList.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollContainer.h"
#include "kit/TextInput.h"

#include <QQuickWindow>
#include <QtTest>

#include <functional>

namespace
{
// The looks loaded into the control and into its parts (a list's rows, a picker's field).
int looksIn(const QQuickItem *item)
{
    // One for the item's own look, then the sum over its child items at any depth. An item without
    // a look adds nothing itself but is still searched: the list row below expects 3, one for the
    // scroll container and one for each of its two entries.
    int looks = LookLoader::lookOf(item) ? 1 : 0;
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        looks += looksIn(child);
    return looks;
}
} // namespace

// Every control's look loads and draws without a QML error, in its stock look.
class LooksTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsCleanly_data();
    void loadsCleanly();
};

void LooksTest::loadsCleanly_data()
{
    // The rows spell out this type because a column accepts only its exact type, and a bare lambda
    // has a type of its own.
    QTest::addColumn<std::function<QQuickItem *()>>("make");
    QTest::addColumn<int>("looks"); // its own and its parts' looks
    QTest::newRow("button") << std::function<QQuickItem *()>([] {
        auto *b = new Button;
        b->setLabel("Label");
        return b;
    }) << 1;
    QTest::newRow("check") << std::function<QQuickItem *()>([] { return new Check; }) << 1;
    QTest::newRow("label with simple HTML") << std::function<QQuickItem *()>([] {
        auto *l = new Label;
        l->setText("one<br/>two");
        return l;
    }) << 1;
    QTest::newRow("text input") << std::function<QQuickItem *()>([] {
        auto *t = new TextInput;
        t->setPrompt("prompt");
        return t;
    }) << 1;
    QTest::newRow("multi-line text input") << std::function<QQuickItem *()>([] {
        auto *t = new TextInput;
        TextEditorSettings editor;
        editor.multiline = true;
        t->setEditor(editor);
        t->setText("two\nlines");
        return t;
    }) << 1;
    QTest::newRow("scroll container")
        << std::function<QQuickItem *()>([] { return new ScrollContainer; }) << 1;
    QTest::newRow("list") << std::function<QQuickItem *()>([] {
        auto *l = new List;
        l->setDataProvider({"a", "b"});
        return l;
    }) << 3; // its scroll container and a row for each entry
    QTest::newRow("picker list") << std::function<QQuickItem *()>([] {
        auto *p = new PickerList;
        p->setPrompt("choose");
        return p;
    }) << 1;
    QTest::newRow("header") << std::function<QQuickItem *()>([] {
        auto *h = new ScreenHeader;
        h->setTitle("Title");
        return h;
    }) << 1;
}

void LooksTest::loadsCleanly()
{
    QFETCH(std::function<QQuickItem *()>, make);
    QFETCH(int, looks);
    // Has to come before make(): the filters apply only to messages logged after they are set, and
    // Qt Test drops them when the row ends.
    QTest::failOnWarning(QRegularExpression("qrc:/qv/"));
    QTest::failOnWarning(QRegularExpression("look .* (failed|is no item)"));
    QQuickWindow window;
    window.resize(300, 300);
    QQuickItem *item = addChild(window.contentItem(), make());
    item->setSize(QSizeF(200, 100));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Checked repeatedly until it matches or times out, so a look that arrives after the window is
    // exposed still counts.
    QTRY_COMPARE(looksIn(item), looks);
    QVERIFY(!window.grabWindow().isNull());
    delete item;
}

QTEST_MAIN(LooksTest)
#include "tst_Looks.moc"
