/*
 * Checks what happens when tweens meet on one item: a newer tween takes a property from an older
 * one when it starts running, and a tween that has lost its last property is dropped without its
 * end action. The tests start tweens with Tween::to(), let the event loop run inside the QTRY
 * macros, and watch three things: the flags set by onComplete, the list from tweensOf(), and a
 * QPointer that turns null once the tween object is gone. The clock factor and the fade-and-hide
 * switch are static state shared by the tests.
 */
#include "kit/KitTime.h"
#include "kit/Tween.h"

#include <QQuickItem>
#include <QtTest>

// Take-over and drop rules of the tween service, and the combined fade-and-hide property.
class TweenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so the 0.1 set by endValuesAreExact() does not stay
    // for the tests after it.
    void init() { KitTime::setFactor(0.3); }

    void newerTweenTakesOverProperty_data();
    void newerTweenTakesOverProperty();
    void delayedTweenTakesOverOnlyWhenItStarts();
    void waitingTweenIsNotDroppedByAnEarlierOne();
    void takeOverFromInsideAPropertyChange();
    void destroyedTargetDropsTween();
    void killTweensOfRunsNoEndAction();
    void endValuesAreExact();
    void fadeAndHide_data();
    void fadeAndHide();
};

void TweenTest::newerTweenTakesOverProperty_data()
{
    QTest::addColumn<QVariantMap>("first");
    QTest::addColumn<QVariantMap>("second");
    QTest::addColumn<bool>("firstEndRuns");
    QTest::addColumn<double>("finalX");

    QTest::newRow("same property: first dropped")
        << QVariantMap{{"x", 100.0}} << QVariantMap{{"x", -20.0}} << false << -20.0;
    QTest::newRow("other property: both end")
        << QVariantMap{{"x", 100.0}} << QVariantMap{{"y", 30.0}} << true << 100.0;
    // The first tween lasts longer than the second. If it still wrote x after the take-over, x
    // would end at 100 and not at 5.
    QTest::newRow("partial overlap: first keeps y and ends")
        << QVariantMap{{"x", 100.0}, {"y", 40.0}} << QVariantMap{{"x", 5.0}} << true << 5.0;
}

void TweenTest::newerTweenTakesOverProperty()
{
    QFETCH(QVariantMap, first);
    QFETCH(QVariantMap, second);
    QFETCH(bool, firstEndRuns);
    QFETCH(double, finalX);

    QQuickItem item;
    bool firstEnded = false, secondEnded = false;
    Tween::Vars a;
    a.onComplete = [&] { firstEnded = true; };
    Tween::Vars b;
    b.onComplete = [&] { secondEnded = true; };
    // QPointer, because a tween deletes itself when dropped or ended; a plain pointer would dangle
    // in the checks below.
    QPointer<Tween> t1 = Tween::to(&item, 0.3, first, a);
    QPointer<Tween> t2 = Tween::to(&item, 0.15, second, b);
    QVERIFY(t2);
    // No event loop has run since the second tween was created, so without a delay the take-over
    // happens within Tween::to() itself.
    QCOMPARE(Tween::tweensOf(&item).contains(t1.data()), firstEndRuns);

    QTRY_VERIFY_WITH_TIMEOUT(secondEnded, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(Tween::tweensOf(&item).isEmpty(), 2000);
    QTRY_VERIFY(!t1); // gone, dropped or ended: no end action of it is still to come
    QCOMPARE(firstEnded, firstEndRuns);
    QCOMPARE(item.x(), finalX);
}

void TweenTest::delayedTweenTakesOverOnlyWhenItStarts()
{
    QQuickItem item;
    bool firstEnded = false;
    Tween::Vars a;
    a.onComplete = [&] { firstEnded = true; };
    QPointer<Tween> t1 = Tween::to(&item, 0.5, {{"x", 100.0}}, a);
    Tween::Vars delayed;
    // The second starts at 0.1 and ends at 0.2, well inside the 0.5 of the first, so it meets a
    // tween that is still running.
    delayed.delay = 0.1;
    Tween::to(&item, 0.1, {{"x", 0.0}}, delayed);

    // While the second waits out its delay the first still owns x.
    QVERIFY(Tween::tweensOf(&item).contains(t1.data()));
    // The null test comes first: the tween may leave the list and be deleted between two polls.
    QTRY_VERIFY_WITH_TIMEOUT(!t1 || !Tween::tweensOf(&item).contains(t1.data()), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(Tween::tweensOf(&item).isEmpty(), 2000);
    QTRY_VERIFY(!t1);
    QVERIFY(!firstEnded);
    QCOMPARE(item.x(), 0.0);
}

void TweenTest::waitingTweenIsNotDroppedByAnEarlierOne()
{
    // A later, delayed tween created first is not touched by a running one; it starts and wins.
    QQuickItem item;
    bool delayedEnded = false;
    Tween::Vars delayed;
    // The running tween is over at 0.05, long before this one starts at 0.15, so x goes to 50
    // first and then to 7.
    delayed.delay = 0.15;
    delayed.onComplete = [&] { delayedEnded = true; };
    Tween::to(&item, 0.05, {{"x", 7.0}}, delayed);
    Tween::to(&item, 0.05, {{"x", 50.0}});
    QTRY_VERIFY_WITH_TIMEOUT(delayedEnded, 2000);
    QCOMPARE(item.x(), 7.0);
}

void TweenTest::takeOverFromInsideAPropertyChange()
{
    QQuickItem item;
    bool firstEnded = false, secondEnded = false;
    Tween::Vars a;
    a.onComplete = [&] { firstEnded = true; };
    Tween::to(&item, 0.2, {{"x", 100.0}, {"y", 100.0}}, a);
    bool started = false;
    // The signal comes while the first tween is writing x, so it loses both its properties in the
    // middle of its own step. It must cope with that and not write to y afterwards.
    connect(&item, &QQuickItem::xChanged, this, [&] {
        // The second tween changes x too and brings the handler back here. Without the guard each
        // change would start another tween.
        if (std::exchange(started, true))
            return;
        Tween::Vars b;
        b.onComplete = [&] { secondEnded = true; };
        Tween::to(&item, 0.05, {{"x", -5.0}, {"y", -5.0}}, b);
    });
    QTRY_VERIFY(secondEnded);
    QTRY_VERIFY(Tween::tweensOf(&item).isEmpty());
    QVERIFY(!firstEnded);
    QCOMPARE(item.position(), QPointF(-5, -5));
}

void TweenTest::destroyedTargetDropsTween()
{
    bool ended = false;
    auto *item = new QQuickItem;
    Tween::Vars vars;
    vars.onComplete = [&] { ended = true; };
    QPointer<Tween> tween = Tween::to(item, 0.1, {{"x", 10.0}}, vars);
    delete item;
    QTRY_VERIFY(!tween); // gone before it could end
    QVERIFY(!ended);
}

void TweenTest::killTweensOfRunsNoEndAction()
{
    QQuickItem item;
    bool ended = false;
    Tween::Vars vars;
    vars.onComplete = [&] { ended = true; };
    QPointer<Tween> tween = Tween::to(&item, 0.05, {{"x", 10.0}}, vars);
    // The list is empty at once, but the object may go later, hence the QTRY on the pointer.
    Tween::killTweensOf(&item);
    QVERIFY(Tween::tweensOf(&item).isEmpty());
    QTRY_VERIFY(!tween);
    QVERIFY(!ended);
    // Killing leaves the property where it is and does not jump to the end value.
    QVERIFY(item.x() < 10.0);
}

void TweenTest::endValuesAreExact()
{
    // Scaled clock and an easing that overshoots: the end value is still reached exactly.
    KitTime::setFactor(0.1);
    QQuickItem item;
    bool ended = false;
    Tween::Vars vars;
    vars.easing = QEasingCurve(QEasingCurve::OutQuad);
    vars.onComplete = [&] { ended = true; };
    // From 123.4, start + (end - start) gives 0.29999999999999716: a later tween to 0.3 would move again.
    item.setY(123.4);
    Tween::to(&item, 0.3, {{"x", 33.3}, {"width", 12.5}, {"y", 0.3}}, vars);
    QTRY_VERIFY(ended);
    QCOMPARE(item.x(), 33.3);
    QCOMPARE(item.width(), 12.5);
    QVERIFY2(item.y() == 0.3, qPrintable(QString::number(item.y(), 'g', 17))); // QCOMPARE is fuzzy
}

void TweenTest::fadeAndHide_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("visibleAtEnd");

    QTest::newRow("fade out hides at 0") << true << 1.0 << 0.0 << false;
    QTest::newRow("fade in shows above 0") << true << 0.0 << 1.0 << true;
    // With the switch off the item is made fully transparent but stays visible, so visibleAtEnd is
    // true although the opacity ends at 0.
    QTest::newRow("switched off: opacity only") << false << 1.0 << 0.0 << true;
}

void TweenTest::fadeAndHide()
{
    QFETCH(bool, enabled);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, visibleAtEnd);

    // Static, so it acts on tweens in general and not on one item. Each row sets it before use,
    // and the last line turns it off again.
    Tween::setFadeAndHideEnabled(enabled);
    QQuickItem item;
    item.setOpacity(from);
    // Starts in the state that fits the opacity. For the fade in, 0 with the switch on, the item
    // begins hidden, so the tween itself has to show it.
    item.setVisible(from > 0 || !enabled);
    bool ended = false;
    Tween::Vars vars;
    vars.onComplete = [&] { ended = true; };
    Tween::to(&item, 0.1, {{Tween::FADE_AND_HIDE, to}}, vars);
    QTRY_VERIFY(ended);
    QCOMPARE(item.opacity(), to);
    QCOMPARE(item.isVisible(), visibleAtEnd);
    Tween::setFadeAndHideEnabled(false);
}

QTEST_MAIN(TweenTest)
#include "tst_Tween.moc"
