#pragma once

#include "events/GlobalEvent.h"

#include <QList>
#include <QObject>
#include <QStringList>

// Records every event of the given types, in order, with its `orientation` field (or "").
class EventLog
{
public:
    struct Entry {
        QString type;
        QString orientation;
    };

    explicit EventLog(const QStringList &types);
    ~EventLog();
    EventLog(const EventLog &) = delete;
    EventLog &operator=(const EventLog &) = delete;

    int count(const QString &type) const;
    QStringList orientations() const;
    void clear() { _entries.clear(); }

private:
    QList<Entry> _entries;
};
