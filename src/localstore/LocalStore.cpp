/*
 * Passes settings to and from the key-value store as UTF-8 text, and takes save requests from the
 * event bus for as long as the object lives.
 */
#include "localstore/LocalStore.h"

#include "controllers/GlobalEventDispatcher.h"
#include "platform/KeyValueStore.h"

#include <QDebug>

LocalStore::LocalStore()
{
    GlobalEventDispatcher::instance()->addEventListener(GlobalEvent::LOCAL_STORAGE_SAVE, this,
                                                        &LocalStore::localStorageSave_Handler);
}

// The registration was made with this object's raw pointer, so it must be withdrawn with the same
// event, object and method before the object goes.
LocalStore::~LocalStore()
{
    GlobalEventDispatcher::instance()->removeEventListener(GlobalEvent::LOCAL_STORAGE_SAVE, this,
                                                           &LocalStore::localStorageSave_Handler);
}

QString LocalStore::getLocalStoreData(const QString &item) const
{
    return QString::fromUtf8(KeyValueStore::value(item));
}

void LocalStore::saveLocalStoreData(const QString &item, const QVariant &data)
{
    // The number 3 is written as "3"; a value that QVariant cannot convert to text is written
    // empty.
    KeyValueStore::setValue(item, data.toString().toUtf8());
}

void LocalStore::localStorageSave_Handler(GlobalEvent &event)
{
    const QString item = event.value(QStringLiteral("item")).toString();
    // A request without an item name cannot be stored under any key.
    if (item.isEmpty()) {
        qWarning() << "LocalStore: save request without an item name";
        return;
    }
    saveLocalStoreData(item, event.value(QStringLiteral("data")));
}
