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
};

QTEST_MAIN(ScreenHeaderTest)
#include "tst_ScreenHeader.moc"
