/*
 * Calls each BusRequests helper and compares what arrives on the global bus with literal event
 * names and map keys. The strings are written out here instead of taken from constants, so a
 * change to a constant cannot slip through unnoticed.
 */
#include "controllers/BusRequests.h"
#include "controllers/GlobalEventDispatcher.h"
#include "events/ScreenId.h"

#include <QtTest>

// The requests as they go over the bus, spelled out: the link and the root view read these names, and
// "orderSequnce" is spelled so on purpose.
class TestBusRequests : public QObject
{
    Q_OBJECT
    GlobalEventDispatcher *bus = GlobalEventDispatcher::instance();
    // Holds type and data of each event in order of arrival.
    QList<QPair<QString, QVariantMap>> sent;

private Q_SLOTS:
    void init()
    {
        // init() runs before every data row, so the later count of 1 covers that row alone.
        sent.clear();
        for (const char *type : {"scannerSendOrderSequence", "changeNavigatorScreen"})
            bus->addEventListener(type, this, "record", [this](GlobalEvent &e) {
                sent.append({e.type(), e.map()});
            });
    }
    // The listeners capture this object, and init() registers them again for the next row.
    void cleanup() { bus->removeAllListeners(this); }

    void theWireNamesAreTheReceiversSpelling_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("data");
        // The expected map has no "params" key at all. Whole maps are compared, so adding the key
        // with an empty value would fail this row.
        QTest::newRow("orders without params")
            << "scannerSendOrderSequence"
            << QVariantMap{{"orderSequnce", QStringList{"getStatus", "getVersion"}}};
        QTest::newRow("orders with params")
            << "scannerSendOrderSequence"
            << QVariantMap{{"orderSequnce", QStringList{"setUnits"}}, {"params", "m"}};
        // Empty params are params: they keep the link's kept text.
        QTest::newRow("orders with empty params")
            << "scannerSendOrderSequence"
            << QVariantMap{{"orderSequnce", QStringList{"checkQVS"}}, {"params", ""}};
        QTest::newRow("screen change")
            << "changeNavigatorScreen" << QVariantMap{{"toScreen", "datamangerScreen"}};
    }
    void theWireNamesAreTheReceiversSpelling()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, data);
        if (type == "changeNavigatorScreen") {
            BusRequests::changeNavigatorScreen(ScreenId::datamangerScreen);
        } else {
            const QStringList orders = data.value("orderSequnce").toStringList();
            // Asks whether the key is present, not whether the text is empty; otherwise the
            // empty-params row would take the one-argument call.
            if (data.contains("params"))
                BusRequests::sendOrderSequence(orders, data.value("params").toString());
            else
                BusRequests::sendOrderSequence(orders);
        }
        // Comes first because a failure returns here, before sent[0] is read from an empty list.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].first, type);
        QCOMPARE(sent[0].second, data);
    }
};

QTEST_GUILESS_MAIN(TestBusRequests)
#include "tst_BusRequests.moc"
