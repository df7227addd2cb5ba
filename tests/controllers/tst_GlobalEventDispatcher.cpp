/*
 * Pins down the rules of the shared event bus: call order, duplicate subscriptions, changes to the
 * subscriptions while a dispatch runs, nested dispatch and how event data travels. A subscription
 * is known by event type, owner address and a key or method. The bus outlives each case, so
 * handlers that refer to local variables must be removed before the case returns.
 */
#include "controllers/GlobalEventDispatcher.h"

#include <QtTest>

namespace
{
struct Listener {
    QStringList *log;
    QString name;
    void handle(GlobalEvent &e) { log->append(name + ":" + e.type()); }
};
} // namespace

class TestGlobalEventDispatcher : public QObject
{
    Q_OBJECT
    GlobalEventDispatcher *bus = GlobalEventDispatcher::instance();

private Q_SLOTS:
    void callsInSubscriptionOrderAndOncePerPair()
    {
        QStringList log;
        Listener a{&log, "a"}, b{&log, "b"};
        bus->addEventListener("t1", &b, &Listener::handle);
        bus->addEventListener("t1", &a, &Listener::handle);
        // Subscribing the same pair again adds no second call and does not move b behind a, so the
        // log is b, a.
        bus->addEventListener("t1", &b, &Listener::handle);
        bus->dispatchEvent("t1");
        QCOMPARE(log, QStringList({"b:t1", "a:t1"}));
        bus->removeAllListeners(&a);
        bus->removeAllListeners(&b);
    }

    void selfRemovalAndRemovalOfALaterHandlerDuringDispatch()
    {
        int first = 0, second = 0;
        // Only the addresses of these variables matter, as owner identities; their values are not
        // read.
        int owner1, owner2;
        bus->addEventListener("t2", &owner1, "k", [&](GlobalEvent &) {
            ++first;
            bus->removeEventListener("t2", &owner1, "k");
            bus->removeAllListeners(&owner2); // a screen disposed mid-dispatch
        });
        bus->addEventListener("t2", &owner2, "k", [&](GlobalEvent &) { ++second; });
        bus->dispatchEvent("t2");
        // The second round shows that the self-removal lasted: first stays 1. second stays 0 even
        // though its handler was still subscribed when the first round began.
        bus->dispatchEvent("t2");
        QCOMPARE(first, 1);
        QCOMPARE(second, 0);
    }

    void subscriptionDuringDispatchWaitsForTheNextOne()
    {
        int late = 0;
        int owner, lateOwner;
        bus->addEventListener("t3", &owner, "k", [&](GlobalEvent &) {
            // The handler added here is skipped by the running dispatch. The next one calls it
            // once, and the repeated subscription made in that round adds no further call.
            bus->addEventListener("t3", &lateOwner, "k", [&](GlobalEvent &) { ++late; });
        });
        bus->dispatchEvent("t3");
        QCOMPARE(late, 0);
        bus->dispatchEvent("t3");
        QCOMPARE(late, 1);
        bus->removeAllListeners(&owner);
        bus->removeAllListeners(&lateOwner);
    }

    void reentrantDispatchCompletesBeforeTheOuterHandlerGoesOn()
    {
        QStringList log;
        int owner;
        bus->addEventListener("outer", &owner, "k", [&](GlobalEvent &) {
            log << "outer-start";
            bus->dispatchEvent("inner");
            log << "outer-end";
        });
        bus->addEventListener("inner", &owner, "k", [&](GlobalEvent &) { log << "inner"; });
        bus->dispatchEvent("outer");
        QCOMPARE(log, QStringList({"outer-start", "inner", "outer-end"}));
        bus->removeAllListeners(&owner);
    }

    void dataAbsentDiffersFromEmptyAndIsSharedByHandlers()
    {
        int owner;
        QList<bool> seen;
        bus->addEventListener("t4", &owner, "a", [&](GlobalEvent &e) {
            seen << e.hasData();
            if (e.hasData())
                e.data() = QVariantMap{{"touched", true}};
        });
        bus->addEventListener("t4", &owner, "b",
                              [&](GlobalEvent &e) { seen << e.value("touched").toBool(); });
        bus->dispatchEvent("t4");
        bus->dispatchEvent("t4", QVariantMap());
        // Without data, "a" sees false and "b" finds no "touched" key. With an empty map, "a" sees
        // true and writes the key into the event, so "b", called after it, reads true.
        QCOMPARE(seen, QList<bool>({false, false, true, true}));
        bus->removeAllListeners(&owner);
    }
};

QTEST_GUILESS_MAIN(TestGlobalEventDispatcher)
#include "tst_GlobalEventDispatcher.moc"
