/*
 * Builds one control per data row, puts it in a real window and has it drawn, failing on warnings
 * that point to a broken look. The data function supplies named factories with just enough content
 * to give a control something to show. The test function sets its warning filters first, then
 * makes the item, shows the window and grabs a picture.
 */
#include "kit/Button.h"
#include "kit/Callout.h"
#include "kit/Check.h"
#include "kit/ItemTree.h"
#include "kit/Label.h"
#include "kit/List.h"
#include "kit/PickerList.h"
#include "kit/ScreenHeader.h"
#include "kit/ScrollContainer.h"
#include "kit/TextInput.h"

#include <QQuickWindow>
#include <QtTest>

#include <functional>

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
    // The column holds a function, not a finished item, so that the control is constructed inside
    // the test with the warning filters already set. The lambdas are wrapped explicitly because a
    // value must have exactly the column's type.
    QTest::addColumn<std::function<QQuickItem *()>>("make");
    QTest::newRow("button") << std::function<QQuickItem *()>([] {
        auto *b = new Button;
        b->setLabel("Label");
        return b;
    });
    QTest::newRow("check") << std::function<QQuickItem *()>([] { return new Check; });
    QTest::newRow("label with simple HTML") << std::function<QQuickItem *()>([] {
        auto *l = new Label;
        l->setText("one<br/>two");
        return l;
    });
    QTest::newRow("text input") << std::function<QQuickItem *()>([] {
        auto *t = new TextInput;
        t->setPrompt("prompt");
        return t;
    });
    QTest::newRow("multi-line text input") << std::function<QQuickItem *()>([] {
        auto *t = new TextInput;
        // The settings go in before the text, so the line break meets an editor that already takes
        // several lines.
        TextEditorSettings editor;
        editor.multiline = true;
        t->setEditor(editor);
        t->setText("two\nlines");
        return t;
    });
    QTest::newRow("scroll container") << std::function<QQuickItem *()>([] { return new ScrollContainer; });
    QTest::newRow("list") << std::function<QQuickItem *()>([] {
        auto *l = new List;
        l->setDataProvider({"a", "b"});
        return l;
    });
    QTest::newRow("picker list") << std::function<QQuickItem *()>([] {
        auto *p = new PickerList;
        p->setPrompt("choose");
        return p;
    });
    QTest::newRow("header") << std::function<QQuickItem *()>([] {
        auto *h = new ScreenHeader;
        h->setTitle("Title");
        return h;
    });
}

void LooksTest::loadsCleanly()
{
    QFETCH(std::function<QQuickItem *()>, make);
    // Both filters must stand before make() runs, or a warning raised during construction would
    // pass unnoticed.
    QTest::failOnWarning(QRegularExpression("qrc:/qv/"));
    QTest::failOnWarning(QRegularExpression("look .* failed"));
    QQuickWindow window;
    window.resize(300, 300);
    QQuickItem *item = addChild(window.contentItem(), make());
    item->setSize(QSizeF(200, 100));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Grabbing renders the scene, so faults that show up only on drawing are raised before the
    // test ends.
    QVERIFY(!window.grabWindow().isNull());
    delete item;
}

QTEST_MAIN(LooksTest)
#include "tst_Looks.moc"
