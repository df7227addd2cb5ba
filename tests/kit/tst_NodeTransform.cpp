/*
 * Checks the mapping from an item's local coordinates to its parent's, as built from position,
 * pivot, scale and angle. The tests attach a NodeTransform to a bare item, change its parts and
 * map sample points through matrix(). Two of them cover edits that must leave chosen points where
 * they are: moving the pivot, and scaling about a point as a pinch does.
 */
#include "kit/ItemTree.h"
#include "kit/NodeTransform.h"

#include <QQuickItem>
#include <QtTest>

namespace
{
// The tolerance is absolute and per axis, since turns leave tiny rounding errors, also where the
// exact result is 0.
bool near(QPointF a, QPointF b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6;
}
} // namespace

// The node model the flat view's picture and container are written against: pivot, scale and turn,
// and the pinch maths on its matrix.
class TestNodeTransform : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The local point (30, 10) lies 10 to the right of the pivot (20, 10), which lands at (100,
    // 50). A turn of 90 puts it 10 below, at (100, 60), and a scale of 2 doubles that distance,
    // giving (100, 70).
    void thePivotSitsAtThePositionAndTheNodeTurnsAboutIt()
    {
        QQuickItem item;
        NodeTransform *node = NodeTransform::attach(&item);
        item.setPosition(QPointF(100, 50));
        node->setPivotX(20);
        node->setPivotY(10);
        QVERIFY(near(node->matrix().map(QPointF(20, 10)), QPointF(100, 50)));
        node->setAngle(90); // clockwise on screen: local +x points down
        QVERIFY(near(node->matrix().map(QPointF(30, 10)), QPointF(100, 60)));
        node->setScaleX(2);
        node->setScaleY(2);
        QVERIFY(near(node->matrix().map(QPointF(30, 10)), QPointF(100, 70)));
        // Qt draws with the same mapping.
        QVERIFY(near(item.mapToItem(nullptr, QPointF(30, 10)), QPointF(100, 70)));
    }

    void movingThePivotInPlaceMovesNothingOnScreen()
    {
        QQuickItem item;
        NodeTransform *node = NodeTransform::attach(&item);
        item.setPosition(QPointF(40, 30));
        node->setAngle(-90);
        node->setScaleX(1.5);
        node->setScaleY(1.5);
        const QTransform before = node->matrix();
        node->movePivotInPlace(QPointF(60, 25));
        QCOMPARE(node->pivot(), QPointF(60, 25));
        // Three points that are not on one line fix an affine mapping, so if these agree the whole
        // matrix is unchanged.
        for (const QPointF p : {QPointF(0, 0), QPointF(60, 25), QPointF(-7, 13)})
            QVERIFY(near(node->matrix().map(p), before.map(p)));
    }

    void aPinchKeepsThePointUnderTheMidpointInPlace_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QPointF>("centre"); // local
        QTest::addColumn<double>("ratio");
        QTest::newRow("zoom in at the origin") << 1.0 << QPointF(0, 0) << QPointF(0, 0) << 2.0;
        QTest::newRow("zoom in off centre") << 1.0 << QPointF(10, 20) << QPointF(100, 40) << 1.25;
        QTest::newRow("zoom out, already zoomed") << 3.0 << QPointF(-50, 5) << QPointF(12, 80) << 0.5;
    }
    void aPinchKeepsThePointUnderTheMidpointInPlace()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, position);
        QFETCH(QPointF, centre);
        QFETCH(double, ratio);
        QQuickItem item;
        NodeTransform *node = NodeTransform::attach(&item);
        item.setPosition(position);
        node->setScaleX(scale);
        node->setScaleY(scale);
        const QPointF p = node->matrix().map(centre);
        // The matrix is scaled about p in the parent's coordinates and handed back whole;
        // setMatrix() has to recover the scale from it, which the next checks read.
        node->setMatrix(NodeTransform::scaledAbout(node->matrix(), p, ratio));
        QVERIFY(near(node->matrix().map(centre), p));
        QCOMPARE(node->scaleX(), scale * ratio);
        QCOMPARE(node->scaleY(), scale * ratio);
        // A point off the centre moves away from it by the ratio.
        const QPointF other = centre + QPointF(10, 0);
        // Subtracting p leaves only the distance from the centre. In the last row that is 10 * 3 *
        // 0.5 = 15.
        QVERIFY(near(node->matrix().map(other) - p, QPointF(10 * scale * ratio, 0)));
    }
};

// The items are in no window and nothing is drawn, so the core application is enough.
QTEST_GUILESS_MAIN(TestNodeTransform)
#include "tst_NodeTransform.moc"
