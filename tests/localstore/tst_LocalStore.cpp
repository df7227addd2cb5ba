/*
 * Exercises LocalStore through direct calls and through LOCAL_STORAGE_SAVE events, and checks what
 * it reads back, once also against the bytes in KeyValueStore. A live store answers the event by
 * itself, and the values outlast the object because they are kept in the key-value file, which
 * init removes before each test.
 */
#include "controllers/GlobalEventDispatcher.h"
#include "localstore/LocalStore.h"
#include "platform/KeyValueStore.h"

#include <QtTest>

#include <memory>

class TestLocalStore : public QObject
{
    Q_OBJECT

    static void raiseSave(const QString &item, const QVariant &data)
    {
        // The tests read the value right after this returns, so the stores must have handled the
        // event by then.
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::LOCAL_STORAGE_SAVE,
                                                         QVariantMap{{"item", item}, {"data", data}});
    }

private Q_SLOTS:
    void init() { QFile::remove(KeyValueStore::filePath()); }

    void absentAndEmptyBothReadEmpty()
    {
        LocalStore store;
        QCOMPARE(store.getLocalStoreData("language"), QString(""));
        store.saveLocalStoreData("language", "");
        QCOMPARE(store.getLocalStoreData("language"), QString(""));
    }

    void savedValueIsText_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<QString>("stored");
        QTest::newRow("int") << QVariant(2) << "2";
        // A whole number held as a double is stored without a decimal part, so it reads the same
        // as the int.
        QTest::newRow("whole double") << QVariant(2.0) << "2";
        QTest::newRow("text") << QVariant("sh") << "sh";
        QTest::newRow("non-ascii text")
            << QVariant(QString::fromUtf8("Pусский")) << QString::fromUtf8("Pусский");
    }
    void savedValueIsText()
    {
        QFETCH(QVariant, data);
        QFETCH(QString, stored);
        LocalStore store;
        raiseSave("subScan", data);
        QCOMPARE(store.getLocalStoreData("subScan"), stored);
        // Looks past the store: the item name is the key as it stands, and the text is kept as
        // UTF-8.
        QCOMPARE(KeyValueStore::value("subScan"), stored.toUtf8());
    }

    void laterWriteReplacesEarlier()
    {
        LocalStore store;
        store.saveLocalStoreData("language", 1);
        store.saveLocalStoreData("language", 4);
        QCOMPARE(store.getLocalStoreData("language"), QString("4"));
    }

    void everyLiveStoreWritesTheSameValue()
    {
        LocalStore first;
        auto second = std::make_unique<LocalStore>();
        raiseSave("language", 3);
        QCOMPARE(first.getLocalStoreData("language"), QString("3"));
        QCOMPARE(second->getLocalStoreData("language"), QString("3"));

        // A destroyed store must no longer be called by the bus.
        second.reset();
        raiseSave("language", 2);
        QCOMPARE(first.getLocalStoreData("language"), QString("2"));
    }

    void valueSurvivesANewStoreObject()
    {
        {
            // The inner block destroys the writer first, so the reader can only get h from what
            // was kept outside it.
            LocalStore writer;
            writer.saveLocalStoreData("subScan", "h");
        }
        LocalStore reader;
        QCOMPARE(reader.getLocalStoreData("subScan"), QString("h"));
    }

    void requestWithoutItemIsIgnored()
    {
        LocalStore store;
        // One event has data but no item, the next has no payload at all. Neither may save
        // anything, not even under an empty name.
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::LOCAL_STORAGE_SAVE,
                                                         QVariantMap{{"data", 1}});
        GlobalEventDispatcher::instance()->dispatchEvent(GlobalEvent::LOCAL_STORAGE_SAVE);
        QCOMPARE(store.getLocalStoreData(""), QString(""));
    }
};

QTEST_GUILESS_MAIN(TestLocalStore)
#include "tst_LocalStore.moc"
