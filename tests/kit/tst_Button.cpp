/*
 * Tests the button logic without a window, by calling methods directly. Table rows drive the
 * choice of a per-state setting and the hit test of the enlarged touch area; a last test triggers
 * a Check and a plain Button and counts signals. In the state table each setting's value is the
 * number of its own state, so the result tells which state was chosen.
 */
#include "kit/Button.h"
#include "kit/Check.h"
#include "kit/ControlStyle.h"

#include <QtTest>

using S = ButtonState;

// State resolution of per-state settings, touch area and triggering.
class ButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stateFallback_data();
    void stateFallback();
    void touchAreaCentredOnControl_data();
    void touchAreaCentredOnControl();
    void toggleAndDisabled();
};

void ButtonTest::stateFallback_data()
{
    QTest::addColumn<QString>("settings"); // the states that have their own setting, as letters
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<int>("expected"); // the state whose setting shows

    const int up = int(S::Up), down = int(S::Down), hover = int(S::Hover), disabled = int(S::Disabled),
              selected = int(S::Selected), selectedDown = int(S::SelectedDown);
    // u d h x s S: up, down, hover, disabled, selected, selected-down
    QTest::newRow("up") << "udhxsS" << false << true << false << false << up;
    QTest::newRow("down own") << "ud" << false << true << true << false << down;
    QTest::newRow("down falls back to up") << "u" << false << true << true << false << up;
    QTest::newRow("hover own") << "uh" << false << true << false << true << hover;
    QTest::newRow("disabled own") << "ux" << false << false << false << false << disabled;
    QTest::newRow("disabled falls back to up") << "us" << false << false << false << false << up;
    QTest::newRow("selected") << "us" << true << true << false << false << selected;
    QTest::newRow("selected down own") << "usS" << true << true << true << false << selectedDown;
    // Falls back along the selection, not to the plain down setting, although that one exists in
    // this row.
    QTest::newRow("selected down falls back to selected")
        << "uds" << true << true << true << false << selected;
    // Selection wins over disabled even when disabled has its own setting.
    QTest::newRow("selected and disabled shows selected")
        << "uxs" << true << false << false << false << selected;
    QTest::newRow("selected without own setting shows up") << "ud" << true << true << false << false << up;
    // Hover is ignored while selected, although "h" is set.
    QTest::newRow("selected hover shows selected") << "uhs" << true << true << false << true << selected;
}

void ButtonTest::stateFallback()
{
    QFETCH(QString, settings);
    QFETCH(bool, selected);
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, hover);
    QFETCH(int, expected);

    PerState<int> values;
    // The position of a letter is cast to ButtonState, so this order has to match the enumerators.
    // The search is case-sensitive: "s" is 4 and "S" is 5. For "uxs" the values 0, 3 and 4 are
    // stored under Up, Disabled and Selected.
    const QString letters = QStringLiteral("udhxsS");
    for (QChar c : settings)
        values[static_cast<S>(letters.indexOf(c))] = letters.indexOf(c);
    const auto shown = values.resolve(selected, enabled, down, hover);
    // Checked first because the result may hold no value, and the next line dereferences it.
    QVERIFY(shown);
    QCOMPARE(*shown, expected);
}

void ButtonTest::touchAreaCentredOnControl_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");

    // A 20 x 10 button with a 40 x 30 touch area: it reaches 10 px left and right, 10 px up and down.
    QTest::newRow("centre") << QPointF(10, 5) << true;
    // The area spans x from -10 to 30, and its left edge counts as inside.
    QTest::newRow("left edge of the area") << QPointF(-10, 5) << true;
    QTest::newRow("just outside left") << QPointF(-10.5, 5) << false;
    // The lower edge is at 10 + 10 = 20, so 19.5 is inside and 20.5 is not.
    QTest::newRow("below within area") << QPointF(10, 19.5) << true;
    QTest::newRow("below outside") << QPointF(10, 20.5) << false;
}

void ButtonTest::touchAreaCentredOnControl()
{
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    Button button;
    button.setSize(QSizeF(20, 10));
    button.setTouchArea(QSizeF(40, 30));
    // The point is in the button's own coordinates, with the origin at its top left corner, not
    // that of the touch area.
    QCOMPARE(button.contains(point), inside);
}

void ButtonTest::toggleAndDisabled()
{
    Check check;
    QSignalSpy triggered(&check, &Button::triggered);
    QSignalSpy changed(&check, &Button::changed);
    check.trigger();
    QVERIFY(check.isChecked());
    check.trigger();
    QVERIFY(!check.isChecked());
    QCOMPARE(changed.count(), 2);
    check.setEnabled(false);
    check.trigger();
    // Still the two from before: a disabled control emits nothing and keeps its checked state.
    QCOMPARE(triggered.count(), 2);
    QVERIFY(!check.isChecked());

    // Only Check toggles; triggering a plain Button leaves its selection alone.
    Button plain;
    plain.trigger();
    QVERIFY(!plain.isSelected());
}

QTEST_MAIN(ButtonTest)
#include "tst_Button.moc"
