#pragma once

#include "events/GlobalEvent.h"

#include <QString>
#include <QVariant>

// The app's persisted settings ("language", "subScan"). Writers raise "localStorageSave" on the bus;
// every live store object writes the request through, which stores the same value each time.
class LocalStore
{
public:
    LocalStore();
    ~LocalStore();
    LocalStore(const LocalStore &) = delete;
    LocalStore &operator=(const LocalStore &) = delete;

    // "" when the item was never written (or was written empty).
    QString getLocalStoreData(const QString &item) const;
    // Numbers are stored as their decimal text.
    void saveLocalStoreData(const QString &item, const QVariant &data);

    void localStorageSave_Handler(GlobalEvent &event);
};
