/*
 * Listens on the global dispatcher for the object's lifetime and answers queries from the entries
 * gathered so far.
 */
#include "support/EventLog.h"

#include "controllers/GlobalEventDispatcher.h"

EventLog::EventLog(const QStringList &types)
{
    for (const QString &type : types)
        GlobalEventDispatcher::instance()->addEventListener(type, this, "log", [this](GlobalEvent &event) {
            _entries.append({event.type(), event.value(QStringLiteral("orientation")).toString()});
        });
}

EventLog::~EventLog()
{
    // The listeners capture `this`, so they must go before the entries do; `this` is also the key
    // they were added under.
    GlobalEventDispatcher::instance()->removeAllListeners(this);
}

int EventLog::count(const QString &type) const
{
    return int(
        std::count_if(_entries.begin(), _entries.end(), [&](const Entry &e) { return e.type == type; }));
}

QStringList EventLog::orientations() const
{
    QStringList result;
    for (const Entry &e : _entries)
        if (e.type == GlobalEvent::APP_CHANGE_ROTATION)
            result.append(e.orientation);
    return result;
}
