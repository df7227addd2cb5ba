#include "kit/Button.h"
#include "kit/ScreenHeader.h"

#include <QtTest>

// The header's layout: items and title stay clear of a strip over its top and of the handle.
class ScreenHeaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemsAndTitleStayInTheFreeBand_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("desktop phone, scale 0.5") << 0.5;
        QTest::newRow("scale 1") << 1.0;
    }

    void itemsAndTitleStayInTheFreeBand()
    {
        QFETCH(double, scale);
        ScreenHeader header(scale);
        header.setWidth(540);
        header.setTopInset(10);
        auto *left = new QQuickItem;
        left->setSize({55 * scale, 45 * scale});
        auto *right = new QQuickItem;
        right->setSize({70 * scale, 40 * scale});
        header.setLeftItems({left});
        header.setRightItems({right});
        auto *handle = new QQuickItem;
        handle->setSize({40 * scale, 10 * scale});
        header.addPoints(handle);
        handle->setY(100 * scale - 2.8 * handle->height());

        const double bandBottom = handle->y();
        for (QQuickItem *item : {left, right}) {
            QVERIFY2(item->y() >= 10 && item->y() + item->height() <= bandBottom,
                     qPrintable(item->objectName()));
            // Centred in the band, so the bars of the menu icon never sit under the strip.
            QCOMPARE(item->y() - 10, bandBottom - (item->y() + item->height()));
        }
        QCOMPARE(left->x(), 10.0);
        QCOMPARE(right->x() + right->width(), 530.0);

        const QRectF title = header.titleArea();
        QCOMPARE(title.top(), 10.0);
        QCOMPARE(title.bottom(), bandBottom);
        QVERIFY(title.left() >= left->x() + left->width());
        QVERIFY(title.right() <= right->x());
        QCOMPARE(title.center().x(), 270.0);
    }

    // Touch areas larger than the icons overlap across the gap; the button on top must not take the
    // touches aimed at its neighbour's icon, and a hidden neighbour leaves it its whole area.
    void neighboursSplitTheirTouchAreas()
    {
        ScreenHeader header(0.5);
        header.setWidth(540);
        header.setItemGap(5);
        auto *undo = new Button;
        auto *tools = new Button;
        for (Button *button : {undo, tools}) {
            button->setSize({22.5, 22.5});
            button->setTouchArea({67.5, 77.5});
        }
        header.setRightItems({undo, tools});
        const auto owner = [&](double headerX) {
            const QPointF at(headerX, undo->y() + undo->height() / 2);
            QStringList owners;
            // Later items lie on top, as the touches find them.
            for (Button *button : {tools, undo})
                if (button->contains(button->mapFromItem(&header, at)))
                    owners << (button == undo ? "undo" : "tools");
            return owners.value(0);
        };
        const double undoCentre = undo->x() + undo->width() / 2;
        const double toolsCentre = tools->x() + tools->width() / 2;
        const double gapMiddle = (undo->x() + undo->width() + tools->x()) / 2;
        QCOMPARE(owner(undoCentre), QString("undo"));
        QCOMPARE(owner(undo->x() + 1), QString("undo"));
        QCOMPARE(owner(gapMiddle - 0.5), QString("undo"));
        QCOMPARE(owner(gapMiddle + 0.5), QString("tools"));
        QCOMPARE(owner(toolsCentre), QString("tools"));
        QCOMPARE(owner(undo->x() - 20), QString("undo")); // the outer sides keep their reach
        QCOMPARE(owner(tools->x() + tools->width() + 20), QString("tools"));

        undo->setVisible(false);
        QCOMPARE(owner(undoCentre), QString("tools"));
    }
};

QTEST_MAIN(ScreenHeaderTest)
#include "tst_ScreenHeader.moc"
